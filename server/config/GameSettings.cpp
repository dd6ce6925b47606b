/*
 * Shortens the match and search timings for the "fast" profile and checks that a finished
 * GameSettings holds workable values. ProfileSettings applies the fast values before any settings
 * file is read, so a file can still override them. ApplySettingsJson runs the check afterwards on
 * the merged result, which means limits between two members hold even when the file sets only one
 * of them. Many checks test only an upper limit, because the settings reader has already refused
 * negative numbers.
 */
#include "config/GameSettings.h"

#include <string>
#include <utility>

#include "config/Settings.h"

namespace dana::server {
namespace {

// Adds the "game." prefix, so the name "match.cycles" is reported as "game.match.cycles", the path
// a user finds in the settings file.
void Require(bool ok, const std::string& name, const std::string& rule) {
  if (!ok) throw SettingsError("settings: \"game." + name + "\" " + rule);
}

}  // namespace

// Members not assigned here keep the value they came with, such as the points, the prizes and the
// players per match. The values set must themselves pass CheckGameSettings, since a settings file
// applied over this profile triggers that check.
void ApplyFastGameSettings(GameSettings& s) {
  s.match.turnDirectionSeconds = 1;
  s.match.teamTurnStartSeconds = 0.5;
  s.match.leftTeamTurnSeconds = 0.3;
  s.match.categoriesSeconds = 3;
  s.match.selectedCategorySeconds = 0.5;
  s.match.questionSeconds = 4;
  s.match.answerResultSeconds = 1;
  s.match.settleDelaySeconds = 0.2;
  s.match.cycles = 1;
  // Must stay below giveUpSeconds, or a search would be given up before bots could fill its seats.
  s.matchmaking.botFillSeconds = 1;
  s.matchmaking.giveUpSeconds = 30;
}

// Stops at the first broken rule, so the order of the checks decides which fault is reported when
// there are several.
void CheckGameSettings(const GameSettings& s) {
  const MatchSettings& m = s.match;
  // Each name is paired with its value so that one loop can apply the rule and still name the
  // member at fault. settleDelaySeconds is left out because it may be 0, which these phases may
  // not.
  const std::pair<const char*, double> phases[] = {{"turnDirectionSeconds", m.turnDirectionSeconds},
                                                   {"teamTurnStartSeconds", m.teamTurnStartSeconds},
                                                   {"leftTeamTurnSeconds", m.leftTeamTurnSeconds},
                                                   {"categoriesSeconds", m.categoriesSeconds},
                                                   {"selectedCategorySeconds", m.selectedCategorySeconds},
                                                   {"questionSeconds", m.questionSeconds},
                                                   {"answerResultSeconds", m.answerResultSeconds}};
  for (const auto& [name, value] : phases) {
    Require(value > 0 && value <= 3600, std::string("match.") + name, "must be above 0 and at most 3600");
  }
  // Zero is allowed here and for extraTimeSeconds.
  Require(m.settleDelaySeconds <= 60, "match.settleDelaySeconds", "must be at most 60");
  Require(m.extraTimeSeconds <= 600, "match.extraTimeSeconds", "must be at most 600");
  Require(m.cycles >= 1 && m.cycles <= 50, "match.cycles", "must be from 1 to 50");
  Require(m.categoriesPerMatch >= 1, "match.categoriesPerMatch", "must be at least 1");
  Require(m.experienceCapacityStep <= 1000000, "match.experienceCapacityStep", "must be at most 1000000");
  Require(s.matchmaking.playersPerMatch >= 2 && s.matchmaking.playersPerMatch <= 4,
          "matchmaking.playersPerMatch", "must be from 2 to 4 (one team of one each)");
  Require(s.matchmaking.giveUpSeconds > 0, "matchmaking.giveUpSeconds", "must be above 0");
  const BotSettings& b = s.bots;
  // Chances and parts of a phase, where 1 means certain or the whole phase.
  const std::pair<const char*, double> shares[] = {{"knowEasy", b.knowEasy},
                                                   {"knowNormal", b.knowNormal},
                                                   {"knowHard", b.knowHard},
                                                   {"skillSpread", b.skillSpread},
                                                   {"changeMarkChance", b.changeMarkChance},
                                                   {"minCategoryDelayShare", b.minCategoryDelayShare},
                                                   {"maxCategoryDelayShare", b.maxCategoryDelayShare},
                                                   {"minAnswerDelayShare", b.minAnswerDelayShare},
                                                   {"maxAnswerDelayShare", b.maxAnswerDelayShare}};
  for (const auto& [name, value] : shares) {
    Require(value <= 1, std::string("bots.") + name, "must be at most 1");
  }
  // Equal bounds are allowed and give a fixed delay. Both sides may come from different sources: a
  // file that sets only minCategoryDelayShare to 0.6 fails against the default maximum of 0.5.
  Require(b.minCategoryDelayShare <= b.maxCategoryDelayShare, "bots.minCategoryDelayShare",
          "must not be above bots.maxCategoryDelayShare");
  Require(b.minAnswerDelayShare <= b.maxAnswerDelayShare, "bots.minAnswerDelayShare",
          "must not be above bots.maxAnswerDelayShare");
  // Bot avatars are numbered from 1, so a count of 0 would leave none to give.
  Require(b.avatarCount >= 1, "bots.avatarCount", "must be at least 1");
}

}  // namespace dana::server
