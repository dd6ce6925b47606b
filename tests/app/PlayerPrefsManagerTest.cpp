/*
 * Checks that PlayerPrefsManager keeps the match type in an INI file across instances and falls
 * back to 0 when nothing usable is stored.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/PlayerPrefsManager.h"

namespace dana::app {
namespace {

TEST(PlayerPrefsManagerTest, MatchTypeDefaultsToNoneAndPersists) {
  QTemporaryDir dir;
  const QString ini = dir.path() + QStringLiteral("/prefs.ini");
  {
    PlayerPrefsManager prefs(ini);
    EXPECT_EQ(prefs.GetMatchType(), 0);
    prefs.SaveMatchType(2);
  }
  // The first instance is gone, so the 2 can only come from the file.
  PlayerPrefsManager prefs(ini);
  EXPECT_EQ(prefs.GetMatchType(), 2);
  EXPECT_TRUE(prefs.HasKey(QString::fromLatin1(PlayerPrefsManager::kMatchMakeKey)));
}

TEST(PlayerPrefsManagerTest, NonNumberReadsAsTheDefault) {
  QTemporaryDir dir;
  PlayerPrefsManager prefs(dir.path() + QStringLiteral("/prefs.ini"));
  // Puts text under the key that GetMatchType reads as a number.
  prefs.SetString(QString::fromLatin1(PlayerPrefsManager::kMatchMakeKey), QStringLiteral("team"));
  EXPECT_EQ(prefs.GetMatchType(), 0);
  EXPECT_EQ(prefs.GetInt(QStringLiteral("missing"), 5), 5);
}

}  // namespace
}  // namespace dana::app
