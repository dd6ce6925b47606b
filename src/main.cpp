#include <QGuiApplication>

#include "app/AppInfo.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationName("Dana");
  QGuiApplication::setApplicationVersion(dana::app::ApplicationVersion());
  return 0;
}
