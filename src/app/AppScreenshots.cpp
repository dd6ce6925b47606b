/*
 * Renders the window to numbered PNG files in a chosen folder. Folder, window and counter form one
 * process-wide state, and capturing does nothing until both folder and window are set. Failures
 * are logged and give an empty path.
 */
#include "app/AppScreenshots.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>

#include "wire/Log.h"

namespace dana::app {
namespace {

struct State {
  QString directory;
  // Becomes null when the window is destroyed, which turns capturing off.
  QPointer<QQuickWindow> window;
  int counter = 0;
};

State& S() {
  static State state;
  return state;
}

void Warn(const QString& text) {
  wire::Log(wire::LogLevel::Warning, ("AppScreenshots:: " + text).toStdString());
}

}  // namespace

void AppScreenshots::SetDirectory(const QString& directory) {
  S().directory = directory;
}
QString AppScreenshots::Directory() {
  return S().directory;
}
void AppScreenshots::SetWindow(QQuickWindow* window) {
  S().window = window;
}
bool AppScreenshots::Enabled() {
  return !S().directory.isEmpty() && S().window;
}

QString AppScreenshots::Capture(const QString& name) {
  State& s = S();
  if (!Enabled()) return {};
  QDir dir(s.directory);
  if (!dir.mkpath(".")) {
    Warn("Capture:: cannot create " + s.directory);
    return {};
  }
  // The name becomes part of a file name: anything but letters, digits, '-' and '_' is replaced.
  QString safe = name;
  // Each replaced character gives one underscore: "a:b c" becomes "a_b_c".
  safe.replace(QRegularExpression("[^A-Za-z0-9_-]"), "_");
  if (safe.isEmpty()) safe = "shot";
  const QImage image = s.window->grabWindow();
  if (image.isNull()) {
    Warn("Capture:: the window could not be rendered for " + name);
    return {};
  }
  // The counter advances only once an image exists, so a failed render uses up no number. Padding
  // is to two digits: 3 gives "03", 100 stays "100".
  const QString path = dir.filePath(QString("%1-%2.png").arg(++s.counter, 2, 10, QChar('0')).arg(safe));
  if (!image.save(path, "PNG")) {
    Warn("Capture:: cannot write " + path);
    return {};
  }
  wire::Log(wire::LogLevel::Info, ("AppScreenshots:: Capture:: wrote " + path).toStdString());
  return path;
}

}  // namespace dana::app
