#pragma once

#include <cstdint>
#include <string>

namespace dana::server {

// Coins and score handed out by final place; teams level on points share the better place.
struct PlaceRewards {
  int32_t first = 0;
  int32_t second = 0;
  int32_t third = 0;
  int32_t fourth = 0;
};

// How a match runs: phase lengths (seconds), cycles, scoring, powerups and rewards.
struct MatchSettings {
  double turnDirectionSeconds = 3;
  double teamTurnStartSeconds = 2;
  // The turn-start phase of a team whose players have all left, after which its turn passes.
  double leftTeamTurnSeconds = 1.5;
  double categoriesSeconds = 10;
  double selectedCategorySeconds = 2.5;
  double questionSeconds = 20;
  double answerResultSeconds = 3.5;
  // Once every connected player of the side on turn has marked the same choice, the choice
  // is settled after this pause (a player may still change the mark within it).
  double settleDelaySeconds = 0.8;
  // Rounds in which every team has one turn.
  int32_t cycles = 3;
  // Categories drawn from the bank for one match.
  int32_t categoriesPerMatch = 6;
  // Powerups one team may use in a match (RemainingHintCount at the start).
  int32_t hintsPerTeam = 3;
  // What extra time adds to the seconds left of the question.
  double extraTimeSeconds = 10;
  // Points of a right answer by question difficulty, plus a speed bonus of up to
  // `speedBonusPoints` that falls with the time taken.
  int32_t easyPoints = 10;
  int32_t normalPoints = 20;
  int32_t hardPoints = 30;
  int32_t speedBonusPoints = 10;
  // Coins won and score gained by place. The last place loses `lastPlaceScoreLoss`, a player
  // who left the match loses `leaverScoreLoss` and wins nothing.
  PlaceRewards coinPrizes{250, 120, 40, 0};
  PlaceRewards scorePrizes{30, 15, 5, 0};
  int32_t lastPlaceScoreLoss = 5;
  int32_t leaverScoreLoss = 15;
  // What the experience needed for the next level grows by at each level.
  int32_t experienceCapacityStep = 50;
  // Shortest pause between two likes or dislikes of one user.
  double reactionIntervalSeconds = 1;
  // Folder of the question bank (*.json); empty: the "questions" folder of the assets.
  std::string questionsDir;
  // Threads that run match timers and bots (0: two).
  int32_t timerThreads = 0;
};

// Solo ranked search.
struct MatchmakingSettings {
  // Players of one match.
  int32_t playersPerMatch = 4;
  // When fewer players than a match needs have searched this long, bots fill the seats.
  bool botsEnabled = true;
  double botFillSeconds = 5;
  // A search that found no match in this time is given up ("RankedGameSearchStopped").
  double giveUpSeconds = 120;
};

// How bots play: the chance a bot knows the answer by question difficulty (each bot has its
// own skill around it), how often it changes its mark, and its delays as shares of a phase.
struct BotSettings {
  double knowEasy = 0.85;
  double knowNormal = 0.65;
  double knowHard = 0.45;
  double skillSpread = 0.1;
  double changeMarkChance = 0.15;
  double minCategoryDelayShare = 0.15;
  double maxCategoryDelayShare = 0.5;
  double minAnswerDelayShare = 0.15;
  double maxAnswerDelayShare = 0.75;
  // Avatars "1" to `avatarCount` are given to bots.
  int32_t avatarCount = 12;
};

struct GameSettings {
  MatchSettings match;
  MatchmakingSettings matchmaking;
  BotSettings bots;
};

// The "fast" profile's matches: short phases, one cycle, bots after a second.
void ApplyFastGameSettings(GameSettings& settings);

// Throws SettingsError naming the first value that cannot work (a phase of no length, more
// players than teams, a share above one, ...).
void CheckGameSettings(const GameSettings& settings);

}  // namespace dana::server
