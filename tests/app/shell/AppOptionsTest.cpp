/*
 * Checks how command-line arguments turn into either a set of options or a reason to stop.
 * ParseAppOptions gets a list built by Args and returns a result whose options are present on
 * success; otherwise its exit code and message say how the program should end. The cases run from
 * defaults through a full command line to refused input and the help and version flags. The last
 * test covers a separate scan of the raw argv for the headless flag.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"

using dana::app::AppOptions;
using dana::app::ParseAppOptions;

namespace {

// Puts a program name first, as in a real argument list, so the cases list only what follows it.
QStringList Args(std::initializer_list<const char*> args) {
  QStringList list{"dana"};
  for (const char* a : args) list << a;
  return list;
}

TEST(AppOptions, DefaultsWithoutArguments) {
  const auto parsed = ParseAppOptions(Args({}));
  ASSERT_TRUE(parsed.options);
  const AppOptions& o = *parsed.options;
  EXPECT_FALSE(o.headless);
  EXPECT_TRUE(o.scene.isEmpty());
  EXPECT_EQ(o.locale, "fa");
  // The direction follows from the locale: "fa" is right to left, while "en" in the next test is
  // not.
  EXPECT_TRUE(o.RightToLeft());
  // An empty optional means the option was not given, which differs from --local without a
  // profile.
  EXPECT_FALSE(o.local.has_value());
  EXPECT_FALSE(o.quitAfter.has_value());
}

TEST(AppOptions, EveryOptionIsRead) {
  const auto parsed =
      ParseAppOptions(Args({"--headless", "--screenshot-dir", "/tmp/shots", "--scene", "Match", "--data-dir",
                            "/tmp/data", "--locale", "en", "--server", "http://127.0.0.1:5080", "--develop",
                            "--local=fast", "--quit-after", "2.5", "--autoplay"}));
  ASSERT_TRUE(parsed.options) << parsed.message.toStdString();
  const AppOptions& o = *parsed.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.screenshotDir, "/tmp/shots");
  EXPECT_EQ(o.scene, "Match");
  EXPECT_EQ(o.dataDir, "/tmp/data");
  EXPECT_EQ(o.ResolvedDataDir(), "/tmp/data");
  EXPECT_EQ(o.locale, "en");
  EXPECT_FALSE(o.RightToLeft());
  EXPECT_EQ(o.server, "http://127.0.0.1:5080");
  EXPECT_TRUE(o.develop);
  EXPECT_EQ(o.local, "fast");
  // With value_or(0) a missing value fails the comparison instead of reading an empty optional.
  EXPECT_DOUBLE_EQ(o.quitAfter.value_or(0), 2.5);
  EXPECT_TRUE(o.autoplay);
}

TEST(AppOptions, LocalWithoutProfileMeansDefault) {
  // The profile can only be attached with "=", so a bare --local must not swallow the argument
  // after it; --scene=Menu is still read as the scene.
  const auto parsed = ParseAppOptions(Args({"--local", "--scene=Menu"}));
  ASSERT_TRUE(parsed.options) << parsed.message.toStdString();
  EXPECT_EQ(parsed.options->local, "default");
  EXPECT_EQ(parsed.options->scene, "Menu");
}

TEST(AppOptions, BadInputIsRefusedWithAMessage) {
  // Each case holds one fault, and mentions is the text the message has to quote. Scene names are
  // case-sensitive ("menu" fails, "Menu" is valid), the quit time must be above zero, and a bare
  // word without an option is refused too.
  const struct {
    std::initializer_list<const char*> args;
    const char* mentions;
  } cases[] = {
      {{"--scene", "Shop"}, "Shop"},
      {{"--scene", "menu"}, "menu"},
      {{"--locale", "de"}, "de"},
      {{"--local=slow"}, "slow"},
      {{"--quit-after", "soon"}, "soon"},
      {{"--quit-after", "-1"}, "-1"},
      {{"--quit-after", "0"}, "0"},
      {{"--server", "ftp://example.org"}, "ftp://example.org"},
      {{"--server", "not a url"}, "not a url"},
      {{"--screenshot-dir"}, "screenshot-dir"},
      {{"--frobnicate"}, "frobnicate"},
      {{"Menu"}, "Menu"},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseAppOptions(Args(c.args));
    EXPECT_FALSE(parsed.options) << c.mentions;
    EXPECT_EQ(parsed.exitCode, 2) << c.mentions;
    EXPECT_TRUE(parsed.message.contains(c.mentions)) << parsed.message.toStdString();
  }
}

TEST(AppOptions, HelpAndVersionEndWithoutError) {
  for (const char* flag : {"--help", "--version"}) {
    const auto parsed = ParseAppOptions(Args({flag}));
    EXPECT_FALSE(parsed.options);
    // Options are missing here just as after bad input; the exit code tells them apart, 0 here
    // against 2 there.
    EXPECT_EQ(parsed.exitCode, 0);
    EXPECT_FALSE(parsed.message.isEmpty());
  }
  EXPECT_TRUE(ParseAppOptions(Args({"--help"})).message.contains("--screenshot-dir"));
}

TEST(AppOptions, HeadlessIsSeenBeforeTheApplicationExists) {
  // Writable arrays, because argv holds char* and a string literal does not convert to that.
  char prog[] = "dana", scene[] = "--scene", name[] = "Menu", headless[] = "--headless";
  char* with[] = {prog, scene, name, headless};
  char* without[] = {prog, scene, name};
  EXPECT_TRUE(dana::app::ArgumentsAskForHeadless(4, with));
  EXPECT_FALSE(dana::app::ArgumentsAskForHeadless(3, without));
}

}  // namespace
