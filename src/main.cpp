#include <QGuiApplication>
#include <cstdio>

#include "app/App.h"
#include "app/AppInfo.h"
#include "app/AppOptions.h"
#include "ui/AudioBackend.h"

int main(int argc, char** argv) {
  // The platform plugin is chosen when the application object is built.
  if (dana::app::ArgumentsAskForHeadless(argc, argv)) qputenv("QT_QPA_PLATFORM", "offscreen");

  // Before anything touches Qt Multimedia (its media backend is chosen once per process).
  dana::ui::PrepareAudioBackend();
  QGuiApplication application(argc, argv);
  QGuiApplication::setApplicationName("Dana");
  QGuiApplication::setOrganizationName("Dana");
  QGuiApplication::setApplicationVersion(dana::app::ApplicationVersion());

  const dana::app::AppOptionsParse parsed = dana::app::ParseAppOptions(QGuiApplication::arguments());
  if (!parsed.options) {
    std::fputs(qPrintable(parsed.message + "\n"), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }

  dana::app::App app(*parsed.options);
  if (!app.Start()) return 1;
  return QGuiApplication::exec();
}
