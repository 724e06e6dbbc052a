/*
 * Hands addresses, files and programs over to the desktop. A true result means that the request
 * was passed on, not that the target was shown. OpenUrl does not consult
 * DefaultHandlerIsThisProgram, so a caller that must not be handed its own address back has to ask
 * first.
 */
#include "platform/qt/qt_shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace platform {

bool QtShell::OpenUrl(const std::string& url_utf8) {
  QUrl url(QString::fromStdString(url_utf8), QUrl::TolerantMode);
  // Text such as "example.org/a" parses as a relative address without a scheme and is refused
  // here.
  if (!url.isValid() || url.scheme().isEmpty()) return false;
  return QDesktopServices::openUrl(url);
}

bool QtShell::DefaultHandlerIsThisProgram(const std::string& url_utf8) {
  const QString scheme = QUrl(QString::fromStdString(url_utf8), QUrl::TolerantMode).scheme();
  if (scheme.isEmpty()) return false;
  QProcess query;
  query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                           QStringLiteral("x-scheme-handler/") + scheme});
  // This also fails when xdg-mime cannot be started. After the kill, up to 500 ms more are spent
  // letting the process end before QProcess is destroyed.
  if (!query.waitForFinished(2000)) {
    query.kill();
    query.waitForFinished(500);
    return false;
  }
  const QString entry = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
  const QString file = entry.isEmpty()
                           ? QString()
                           : QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry);
  QFile desktop(file);
  if (file.isEmpty() || !desktop.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  while (!desktop.atEnd()) {
    const QString line = QString::fromUtf8(desktop.readLine()).trimmed();
    // The first Exec line decides; later ones, such as those of extra desktop actions, are not
    // reached.
    if (!line.startsWith(QLatin1String("Exec="))) continue;
    // From "Exec=/usr/bin/app %u", mid(5) drops "Exec=" and value(0) gives "/usr/bin/app", or an
    // empty string if nothing follows.
    QString program = QProcess::splitCommand(line.mid(5)).value(0);
    if (!program.contains('/')) program = QStandardPaths::findExecutable(program);
    const QString own = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    // Canonical paths resolve symbolic links, so an entry that starts this program through a link
    // still matches.
    return !program.isEmpty() && QFileInfo(program).canonicalFilePath() == own;
  }
  return false;
}

bool QtShell::OpenPath(const std::filesystem::path& path) {
  // fromLocalFile keeps characters such as "#" and "?" as part of the file name.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())));
}

bool QtShell::StartProgram(const std::filesystem::path& program,
                           const std::vector<std::string>& arguments_utf8) {
  QStringList args;
  for (const std::string& a : arguments_utf8) args << QString::fromStdString(a);
  return QProcess::startDetached(QString::fromStdString(program.string()), args);
}

}  // namespace platform
