#include "platform/qt/qt_shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace platform {

bool QtShell::OpenUrl(const std::string& url_utf8) {
  QUrl url(QString::fromStdString(url_utf8), QUrl::TolerantMode);
  if (!url.isValid() || url.scheme().isEmpty()) return false;
  return QDesktopServices::openUrl(url);
}

bool QtShell::OpenPath(const std::filesystem::path& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())));
}

bool QtShell::StartProgram(const std::filesystem::path& program,
                           const std::vector<std::string>& arguments_utf8) {
  QStringList args;
  for (const std::string& a : arguments_utf8) args << QString::fromStdString(a);
  return QProcess::startDetached(QString::fromStdString(program.string()), args);
}

}  // namespace platform
