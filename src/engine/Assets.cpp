/*
 * Finds the assets folder and builds paths under it; the first call fixes the answer for the
 * process, so the environment variable and the application object must be in place by then to
 * count.
 */
#include "engine/Assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace dana::engine {

QString AssetsDir() {
  static const QString dir = [] {
    const QString fromEnv = qEnvironmentVariable("DANA_ASSETS_DIR");
    if (!fromEnv.isEmpty() && QFileInfo(fromEnv).isDir()) return QDir(fromEnv).absolutePath();
    if (QCoreApplication::instance()) {
      const QString beside = QCoreApplication::applicationDirPath() + "/assets";
      if (QFileInfo(beside).isDir()) return beside;
    }
    return QStringLiteral(DANA_ASSETS_DIR);
  }();
  return dir;
}

QString AssetPath(const QString& relative) {
  return AssetsDir() + QLatin1Char('/') + relative;
}

}  // namespace dana::engine
