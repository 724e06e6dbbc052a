#pragma once

#include <QDialog>

#include "browser/shell/web_engine_controls.h"

namespace vorlane {

// The web engine's own settings ("IE設定"): clear its cache, clear its cookies, use the
// system proxy or none. Acts at once on the borrowed controls. UI thread only.
class EngineSettingsDialog : public QDialog {
  Q_OBJECT
 public:
  EngineSettingsDialog(WebEngineControls& engine, QWidget* parent);
};

}  // namespace vorlane
