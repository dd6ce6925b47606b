/*
 * Turns the command line into a checked set of options and keeps the set chosen for this run.
 * Parsing neither prints nor exits: it returns either the options or a message with an exit code,
 * and the caller acts on it. Syntax is checked first, then help and version, then each value, and
 * the first problem found ends the parse. A separate raw scan of argv answers the headless
 * question before any Qt application exists.
 */
#include "app/AppOptions.h"

#include <QCommandLineParser>
#include <QStandardPaths>
#include <QUrl>
#include <cmath>
#include <cstring>

namespace dana::app {
namespace {

AppOptions& CurrentSlot() {
  // Built on first use, so Current() gives the defaults even before SetCurrent has been called.
  static AppOptions options;
  return options;
}

// These lists are matched by exact case, so "menu" is refused. The scene list also feeds the help
// text and the error message.
const QStringList kScenes = {"Loading", "Login", "Menu", "Matchmake", "Match"};
const QStringList kLocales = {"fa", "en"};
const QStringList kProfiles = {"default", "fast"};

AppOptionsParse Fail(const QString& message) {
  return {std::nullopt, message, 2};
}

}  // namespace

QString AppOptions::ResolvedDataDir() const {
  if (!dataDir.isEmpty()) return dataDir;
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

const AppOptions& AppOptions::Current() {
  return CurrentSlot();
}
void AppOptions::SetCurrent(const AppOptions& options) {
  CurrentSlot() = options;
}

bool ArgumentsAskForHeadless(int argc, char** argv) {
  // Starts at 1 to skip the program name.
  for (int i = 1; i < argc; ++i) {
    if (argv[i] && std::strcmp(argv[i], "--headless") == 0) return true;
  }
  return false;
}

AppOptionsParse ParseAppOptions(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription("Dana: a live, turn-based Persian trivia game.");
  // Lets a single dash introduce a long name, so -scene Menu reads as --scene Menu and not as a
  // cluster of one-letter options.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption headless("headless", "Render offscreen, without a window.");
  const QCommandLineOption screenshotDir("screenshot-dir", "Write a PNG of each scene shown into DIR.",
                                         "DIR");
  const QCommandLineOption scene("scene", "Open one scene directly: " + kScenes.join(", ") + ".", "NAME");
  const QCommandLineOption dataDir("data-dir", "Keep the save file, logs and keys in DIR.", "DIR");
  const QCommandLineOption locale("locale", "Interface language: fa (default) or en.", "LOCALE");
  const QCommandLineOption server("server", "Base address of the game server.", "URL");
  const QCommandLineOption develop("develop", "Use the development server address.");
  const QCommandLineOption local("local", "Start the reference server in-process (PROFILE: default or fast).",
                                 "PROFILE");
  const QCommandLineOption autoplay("autoplay", "Play one solo match as a guest, then exit.");
  const QCommandLineOption quitAfter("quit-after", "Quit by itself after SECONDS.", "SECONDS");
  parser.addOptions(
      {headless, screenshotDir, scene, dataDir, locale, server, develop, local, autoplay, quitAfter});

  // `--local` takes an optional value, which QCommandLineParser cannot express.
  QStringList args = arguments;
  // A bare --local gets its default written in, so the parser does not swallow the next argument
  // as its value. A profile must therefore be joined with '=': "--local fast" becomes
  // --local=default plus a stray "fast", which is refused below as unexpected.
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--local")) args[i] = QStringLiteral("--local=default");
  }
  // The parser takes the first element as the program name, so an empty list is given one.
  if (args.isEmpty()) args << QStringLiteral("dana");

  // parse() only reports errors, whereas process() would print them and end the program itself.
  if (!parser.parse(args)) return Fail(parser.errorText());
  // Answered before the values are checked, so --help with an unknown scene name still shows the
  // help and ends with 0.
  if (parser.isSet(help)) return {std::nullopt, parser.helpText(), 0};
  if (parser.isSet(version)) return {std::nullopt, QStringLiteral("dana " DANA_VERSION), 0};
  if (!parser.positionalArguments().isEmpty()) {
    return Fail("Unexpected argument: " + parser.positionalArguments().first());
  }

  AppOptions o;
  o.headless = parser.isSet(headless);
  o.develop = parser.isSet(develop);
  o.autoplay = parser.isSet(autoplay);
  o.screenshotDir = parser.value(screenshotDir);
  o.dataDir = parser.value(dataDir);
  // An option given with an empty value, as in --screenshot-dir=, is an error. Leaving the option
  // out is not.
  if (parser.isSet(screenshotDir) && o.screenshotDir.isEmpty())
    return Fail("--screenshot-dir needs a folder.");
  if (parser.isSet(dataDir) && o.dataDir.isEmpty()) return Fail("--data-dir needs a folder.");
  if (parser.isSet(scene)) {
    o.scene = parser.value(scene);
    if (!kScenes.contains(o.scene)) {
      return Fail("Unknown scene \"" + o.scene + "\"; the scenes are " + kScenes.join(", ") + ".");
    }
  }
  if (parser.isSet(locale)) {
    o.locale = parser.value(locale);
    if (!kLocales.contains(o.locale)) return Fail("Unknown locale \"" + o.locale + "\"; use fa or en.");
  }
  if (parser.isSet(server)) {
    o.server = parser.value(server);
    const QUrl url(o.server, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The host check catches a forgotten scheme: localhost:5000 parses with "localhost" as the
    // scheme and no host, so it is refused.
    if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https")) {
      return Fail("--server needs an http:// or https:// address, not \"" + o.server + "\".");
    }
  }
  if (parser.isSet(local)) {
    const QString profile = parser.value(local);
    if (!kProfiles.contains(profile))
      return Fail("Unknown --local profile \"" + profile + "\"; use default or fast.");
    o.local = profile;
  }
  if (parser.isSet(quitAfter)) {
    bool ok = false;
    const double seconds = parser.value(quitAfter).toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds <= 0) {
      return Fail("--quit-after needs a positive number of seconds, not \"" + parser.value(quitAfter) +
                  "\".");
    }
    o.quitAfter = seconds;
  }
  return {o, {}, 0};
}

}  // namespace dana::app
