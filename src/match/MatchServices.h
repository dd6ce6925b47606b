#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "match/GameResultModel.h"
#include "match/PlayerModel.h"

namespace dana::match {

// The sounds of a match.
enum class MatchSound {
  StartMyTurn,
  Thinking,
  NotMyTurn,
  CorrectAnswer,
  IncorrectAnswer,
  TimeOut,
  MatchButton,
  Click,
  Rank1Win,
  OtherRanksWin,
};

// What the match scene takes from the rest of the client: the signed-in user, the players
// handed over by matchmaking, prices and the wallet, the leave call, scene changes, popups,
// notices, sounds and analytics. Each member has a working default (Defaults()); the app
// replaces the ones whose owners live elsewhere, and tests replace any of them.
struct MatchServices {
  std::function<std::int64_t()> signedInUserId;              // the account's UserId; 0 unknown
  std::function<std::vector<PlayerModel>()> currentPlayers;  // the players handed to the match
  std::function<int()> matchKind;                            // stored "match make" kind (1 solo, 2 team)
  std::function<std::int32_t()> extraTimeCoins;              // price of extra time
  std::function<std::int32_t()> removeTwoChoiceCoins;        // price of remove two and viewers' choice
  std::function<bool(std::int32_t)> hasEnoughCoins;          // false after showing the shortage popup
  std::function<void(std::int32_t)> decreaseCoins;
  std::function<void(std::function<void()>)> leave;  // the game service's Leave; calls back on any result
  std::function<void()> restartGame;
  std::function<void(const QString&)> notify;  // the on-screen notification
  std::function<void(MatchSound)> playSound;
  std::function<void()> stopThinking;
  std::function<void(const std::string&)> designEvent;
  std::function<void(const GameResultModel&)> gameEnd;
  // An information popup that cannot be closed; its button runs `onClick`.
  std::function<void(const QString& text, std::function<void()> onClick)> removedPopup;
  // A confirmation popup; returns it (it forgets itself when destroyed), or null.
  std::function<QObject*(const QString& text, std::function<void()> onCancel,
                         std::function<void()> onConfirm)>
      exitPopup;
  // Opens the question report popup for a question.
  std::function<void(std::int32_t questionId)> reportQuestion;
  // The tips the server sent with the start of the search.
  std::function<std::vector<std::string>()> guides;

  // The client's services (see MatchServices.cpp for what each default does).
  static MatchServices Defaults();
  // The set the match scene uses; starts as Defaults().
  static MatchServices& Current();
  // Replaces members of Current() that `changes` sets.
  static void Install(const MatchServices& changes);
  static void Reset();
};

}  // namespace dana::match
