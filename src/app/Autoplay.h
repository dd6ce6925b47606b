#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <optional>
#include <random>

#include "engine/Event.h"
#include "match/GameEnums.h"
#include "match/GameResultModel.h"

namespace dana::match {
class GameManager;
}

namespace dana::app {

class SceneLoader;

// `--autoplay`: plays one solo match by itself and ends the process. It follows the scenes
// the loader shows and, on each, does what a player's tap would do, through the same
// controller operations: the guest sign-in on "Login", the solo start button on "Menu", and
// on "Match" a category and an answer on every turn of the local team, each after a human
// pause. After the results it takes the return button; the next "Menu" ends the process with
// status 0. Each phase is one line on standard output ("autoplay: ShowingQuestion team 2 (my
// turn)") and, with screenshots on, one PNG of the board.
//
// Anything that keeps it from finishing (a failed sign-in, a refused search, a match removed
// without results) ends the process with status 1 once the time limit has passed or the menu
// comes back without results.
class Autoplay : public QObject {
 public:
  // The pause before each tap, in milliseconds (drawn evenly in [min, max]).
  static constexpr int kMinThinkMs = 1000;
  static constexpr int kMaxThinkMs = 1800;
  // The results stay on screen this long before the return button is taken.
  static constexpr int kResultsMs = 3000;
  // Screenshots of a phase wait this long, so its panels have appeared.
  static constexpr int kShotDelayMs = 300;

  // `limitSeconds`: the whole run's time limit.
  Autoplay(SceneLoader& loader, double limitSeconds, QObject* parent = nullptr);
  ~Autoplay() override;

  // "autoplay: <text>" on standard output, at once.
  static void Say(const QString& text);

 private:
  void OnSceneShown(const QString& name);
  void SignIn();
  void StartSearch();
  void FollowMatch();
  void OnPhase(match::GameEventType phase);
  void OnResults(const match::GameResultModel& result);
  void ChooseCategory();
  void ChooseAnswer();
  void Finish(int exitCode, const QString& why);
  // Runs `action` after a human pause, unless this object has gone.
  void AfterThinking(std::function<void()> action);
  void ShotLater(const QString& name);

  SceneLoader& loader_;
  QPointer<match::GameManager> manager_;
  engine::SubscriptionBag sceneSubscriptions_;
  engine::SubscriptionBag matchSubscriptions_;
  QTimer limit_;
  std::mt19937 random_;
  bool searchStarted_ = false;
  bool matchSeen_ = false;
  bool resultsSeen_ = false;
  bool finished_ = false;
  // The phase and team a choice was last scheduled for, so a repeated state schedules none.
  std::optional<std::pair<match::GameEventType, int>> scheduledFor_;
};

}  // namespace dana::app
