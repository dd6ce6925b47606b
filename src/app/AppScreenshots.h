#pragma once

#include <QPointer>
#include <QQuickWindow>
#include <QString>

namespace dana::app {

// Writes PNGs of the window into the screenshot folder (--screenshot-dir): one for each scene
// shown, and one whenever other code asks for a named moment. Files are numbered in the
// order they are taken: "01-Loading.png", "02-Menu.png", "03-results.png".
class AppScreenshots {
 public:
  // Without a folder nothing is written.
  static void SetDirectory(const QString& directory);
  static QString Directory();
  static void SetWindow(QQuickWindow* window);
  static bool Enabled();

  // Renders the window now and writes "<NN>-<name>.png". Returns the file written, or an
  // empty string when screenshots are off or the image could not be taken or written.
  static QString Capture(const QString& name);
};

}  // namespace dana::app
