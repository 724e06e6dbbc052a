// The main of every Qt test executable: one QApplication for all tests, offscreen, with the web
// engine's sandbox off only when the tests run as root (it refuses to start otherwise). The
// offscreen screen is 1280 x 900 pixels, as on the virtual display the programs are tried on,
// so that windows placed on the screen keep their stored geometry.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QTemporaryDir config_dir;
  if (std::string(getenv("QT_QPA_PLATFORM")) == "offscreen" && config_dir.isValid()) {
    const QString config = QDir(config_dir.path()).filePath("screen.json");
    QFile file(config);
    if (file.open(QIODevice::WriteOnly)) {
      file.write(R"({"screens": [{"name": "Screen1", "x": 0, "y": 0, "width": 1280,
                     "height": 900, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
      file.close();
      setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit().constData(), 1);
    }
  }
  setenv("QTWEBENGINE_CHROMIUM_FLAGS",
         "--disable-gpu --disable-background-networking --disable-component-update", 0);
  if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
