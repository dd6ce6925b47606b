#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace dana::app {

// The client's command line, parsed once at start-up.
struct AppOptions {
  bool headless = false;            // --headless: offscreen platform, no window on screen
  QString screenshotDir;            // --screenshot-dir DIR: a PNG of each scene shown (empty: none)
  QString scene;                    // --scene NAME: open this scene instead of the boot scene
  QString dataDir;                  // --data-dir DIR (empty: the platform's application data folder)
  QString locale = "fa";            // --locale fa|en
  QString server;                   // --server URL: base address of the game server
  bool develop = false;             // --develop: use the development address
  std::optional<QString> local;     // --local[=PROFILE]: "default" or "fast" when given
  bool autoplay = false;            // --autoplay: play one solo match and exit
  std::optional<double> quitAfter;  // --quit-after SECONDS: quit by itself after that long

  // The data folder to use: dataDir, or the platform's application data folder.
  QString ResolvedDataDir() const;
  bool RightToLeft() const { return locale != QLatin1String("en"); }

  // The options of this run (set once by the application; defaults before that).
  static const AppOptions& Current();
  static void SetCurrent(const AppOptions& options);
};

// Outcome of parsing a command line: the options, or a message and the exit code to end with
// (--help and --version end with 0 and their text, bad input with 2 and an error).
struct AppOptionsParse {
  std::optional<AppOptions> options;
  QString message;
  int exitCode = 0;
};

// Parses `arguments` (arguments[0] is the program). Every bad value gets its own message.
AppOptionsParse ParseAppOptions(const QStringList& arguments);

// True when argv asks for --headless; read before the QGuiApplication exists, because the
// platform plugin is chosen when it is created.
bool ArgumentsAskForHeadless(int argc, char** argv);

}  // namespace dana::app
