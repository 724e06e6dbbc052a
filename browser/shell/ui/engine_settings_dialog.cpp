/*
 * Wires buttons and radio buttons straight to the engine controls, so a choice takes effect on the
 * click and closing the dialog undoes nothing. The lambdas hold a reference to the controls, which
 * must therefore outlive the dialog.
 */
#include "browser/shell/ui/engine_settings_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vorlane {

EngineSettingsDialog::EngineSettingsDialog(WebEngineControls& engine, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QString::fromUtf8("IE設定"));
  auto* layout = new QVBoxLayout(this);
  auto* cache = new QPushButton(QString::fromUtf8("キャッシュを消去"), this);
  cache->setObjectName("ClearCache");
  auto* cookies = new QPushButton(QString::fromUtf8("Cookieを消去"), this);
  cookies->setObjectName("ClearCookies");
  connect(cache, &QPushButton::clicked, this, [&engine, cache] {
    engine.ClearCache();
    // Greyed out as a sign that it was done; it stays so until the dialog is built anew.
    cache->setEnabled(false);
  });
  connect(cookies, &QPushButton::clicked, this, [&engine, cookies] {
    engine.ClearCookies();
    cookies->setEnabled(false);
  });
  layout->addWidget(cache);
  layout->addWidget(cookies);
  auto* proxy = new QGroupBox(QString::fromUtf8("プロキシ"), this);
  auto* proxy_layout = new QVBoxLayout(proxy);
  auto* system_proxy = new QRadioButton(QString::fromUtf8("システムのプロキシを使う"), proxy);
  system_proxy->setObjectName("SystemProxy");
  auto* no_proxy = new QRadioButton(QString::fromUtf8("プロキシを使わない"), proxy);
  no_proxy->setObjectName("NoProxy");
  (engine.UsesSystemProxy() ? system_proxy : no_proxy)->setChecked(true);
  // Connected after the initial check, so showing the current state does not write it back. One
  // connection is enough: buttons in one group box exclude each other, so choosing "NoProxy"
  // switches this one off and passes false.
  connect(system_proxy, &QRadioButton::toggled, this,
          [&engine](bool on) { engine.SetUseSystemProxy(on); });
  proxy_layout->addWidget(system_proxy);
  proxy_layout->addWidget(no_proxy);
  layout->addWidget(proxy);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // The Close button has the reject role, so its click arrives as rejected.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

}  // namespace vorlane
