/*
 * Turns scene and match events into delayed actions that stand in for a player. A shown scene
 * picks the next step; on the match scene, control moves to the match controller's phase and end
 * events. The delayed taps check their target again when they run, because the scene or match may
 * have changed during the pause. Flags for the search, the match and the results decide what a
 * return to the menu means, and Finish is the one exit.
 */
#include "app/Autoplay.h"

#include <QCoreApplication>
#include <cmath>
#include <cstdio>

#include "account/LoginController.h"
#include "app/AppScreenshots.h"
#include "app/SceneLoader.h"
#include "match/GameManager.h"
#include "match/ResultView.h"
#include "matchmaking/StartMatchmakeBtn.h"
#include "wire/Record.h"

namespace dana::app {
namespace {

QString PhaseName(match::GameEventType phase) {
  const auto name = wire::EnumToName(phase);
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// The first object of type T the active scene owns, or null.
template <class T>
T* InScene(SceneLoader& loader) {
  QObject* scene = loader.ActiveScene();
  return scene ? scene->findChild<T*>() : nullptr;
}

}  // namespace

Autoplay::Autoplay(SceneLoader& loader, double limitSeconds, QObject* parent)
    : QObject(parent), loader_(loader), random_(std::random_device{}()) {
  sceneSubscriptions_ += loader_.OnSceneShown.Subscribe([this](const QString& name) { OnSceneShown(name); });
  limit_.setSingleShot(true);
  connect(&limit_, &QTimer::timeout, this, [this] { Finish(1, "gave up: the match did not end in time"); });
  // Seconds become whole milliseconds, rounded: 1.5 gives 1500. The timer covers the whole run and
  // is not restarted between scenes.
  limit_.start(static_cast<int>(std::lround(limitSeconds * 1000.0)));
}

Autoplay::~Autoplay() {
  matchSubscriptions_.Clear();
  sceneSubscriptions_.Clear();
}

void Autoplay::Say(const QString& text) {
  std::fputs(qPrintable("autoplay: " + text + "\n"), stdout);
  std::fflush(stdout);
}

void Autoplay::OnSceneShown(const QString& name) {
  if (finished_) return;
  Say("scene " + name);
  if (name == QLatin1String("Login")) {
    AfterThinking([this] { SignIn(); });
  } else if (name == QLatin1String("Menu")) {
    // Results are tested first: after a full match both flags are set, and the other order would
    // report a failure.
    if (resultsSeen_) {
      Finish(0, "back in the menu after the results");
    } else if (matchSeen_) {
      Finish(1, "back in the menu, but the match ended without results");
    } else {
      // A search that ended without a match brings the menu back: search again.
      searchStarted_ = false;
      AfterThinking([this] { StartSearch(); });
    }
  } else if (name == QLatin1String("Match")) {
    FollowMatch();
  }
}

void Autoplay::SignIn() {
  if (!loader_.IsInScene(QStringLiteral("Login"))) return;
  auto* login = InScene<account::LoginController>(loader_);
  if (!login) {
    Finish(1, "the sign-in scene has no sign-in controller");
    return;
  }
  Say("signing in as a guest");
  login->RequestLoginAsGuest();
}

void Autoplay::StartSearch() {
  // Two menu events within one pause schedule two searches; the first sets the flag and the second
  // stops here.
  if (!loader_.IsInScene(QStringLiteral("Menu")) || searchStarted_) return;
  auto* start = InScene<matchmaking::StartMatchmakeBtn>(loader_);
  if (!start) {
    Finish(1, "the menu has no solo start button");
    return;
  }
  searchStarted_ = true;
  Say("starting a solo search (" + start->PriceText() + ")");
  start->Matchmake();
}

void Autoplay::FollowMatch() {
  matchSubscriptions_.Clear();
  // Forgets the last match's phase, so a new match that opens with the same phase and team is
  // still acted on.
  scheduledFor_.reset();
  manager_ = match::GameManager::Current();
  if (!manager_) {
    Finish(1, "the match scene has no match controller");
    return;
  }
  matchSeen_ = true;
  matchSubscriptions_ += manager_->OnPhaseApplied.Subscribe([this](match::GameEventType p) { OnPhase(p); });
  matchSubscriptions_ +=
      manager_->OnMatchEnded.Subscribe([this](const match::GameResultModel& r) { OnResults(r); });
  // A restored match may be in a phase already.
  if (manager_->IsMatchEnded()) {
    resultsSeen_ = true;
    AfterThinking([this] {
      if (manager_) manager_->View()->Results()->LoadMenu();
    });
  } else if (manager_->Phase()) {
    OnPhase(*manager_->Phase());
  }
}

void Autoplay::OnPhase(match::GameEventType phase) {
  if (!manager_ || finished_) return;
  const int team = manager_->CurrentTeam();
  // The team is part of the key: ShowingQuestion for team 1 and then for team 2 are two turns,
  // while a mark arriving during team 2's question gives the same pair again and is dropped.
  const std::pair<match::GameEventType, int> now{phase, team};
  // Updates within a phase (marks, connections) repeat it; only a new phase is acted on.
  if (scheduledFor_ == now) return;
  scheduledFor_ = now;

  const bool mine = manager_->MyTurn();
  Say(PhaseName(phase) + " team " + QString::number(team) + (mine ? " (my turn)" : " (their turn)"));
  ShotLater("Match-" + PhaseName(phase));
  if (!mine) return;
  if (phase == match::GameEventType::ShowingCategories) AfterThinking([this] { ChooseCategory(); });
  if (phase == match::GameEventType::ShowingQuestion) AfterThinking([this] { ChooseAnswer(); });
}

void Autoplay::ChooseCategory() {
  if (!manager_) return;
  const std::vector<std::int32_t> ids = manager_->SelectableCategoryIds();
  if (ids.empty()) return;  // the phase has passed
  const std::int32_t id = ids[std::uniform_int_distribution<std::size_t>(0, ids.size() - 1)(random_)];
  Say("choosing category " + QString::number(id));
  manager_->SelectCategory(id);
}

void Autoplay::ChooseAnswer() {
  if (!manager_) return;
  const std::vector<int> choices = manager_->AnswerableChoices();
  if (choices.empty()) return;
  // Draws a position, then takes the choice stored there: with {0, 2, 3} a draw of 1 gives choice
  // 2, printed as C. An empty list must have left before this, as size() - 1 would wrap around.
  const int index = choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random_)];
  Say("answering " + QString(QChar('A' + index)));
  manager_->SelectChoice(index);
}

void Autoplay::OnResults(const match::GameResultModel& result) {
  resultsSeen_ = true;
  QString line = "results:";
  const std::optional<match::PlayerModel> local = manager_ ? manager_->LocalPlayer() : std::nullopt;
  for (const match::TeamModel& team : result.Teams) {
    // For example, a team adds "team 1 place 2 (30 points)" and the local player's own entry then
    // adds "[mine, +10 coins]". Without a known local player only the team parts are written.
    line += " team " + QString::number(team.TeamNumber) + " place " + QString::number(team.Rank) + " (" +
            QString::number(team.Points) + " points)";
    if (!local || team.TeamNumber != local->TeamNumber) continue;
    for (const match::ResultPlayerModel& p : team.Players) {
      if (p.Id == local->Id) line += " [mine, +" + QString::number(p.CoinPrize) + " coins]";
    }
  }
  Say(line);
  QTimer::singleShot(kResultsMs, this, [this] {
    AppScreenshots::Capture(QStringLiteral("Match-results"));
    if (!manager_) return;
    Say("returning to the menu");
    manager_->View()->Results()->LoadMenu();
  });
}

void Autoplay::Finish(int exitCode, const QString& why) {
  if (finished_) return;
  // Set first, so a later reason to end cannot replace this exit code. The exit call below only
  // asks the event loop to stop, so the caller's code still runs on.
  finished_ = true;
  limit_.stop();
  matchSubscriptions_.Clear();
  Say((exitCode == 0 ? "done: " : "failed: ") + why);
  QCoreApplication::exit(exitCode);
}

void Autoplay::AfterThinking(std::function<void()> action) {
  const int ms = std::uniform_int_distribution<int>(kMinThinkMs, kMaxThinkMs)(random_);
  // With this object as context, Qt drops the call once the object is gone. The flag is tested on
  // firing, since the time limit may run out during the pause.
  QTimer::singleShot(ms, this, [this, action = std::move(action)] {
    if (!finished_) action();
  });
}

void Autoplay::ShotLater(const QString& name) {
  if (!AppScreenshots::Enabled()) return;
  QTimer::singleShot(kShotDelayMs, this, [name] { AppScreenshots::Capture(name); });
}

}  // namespace dana::app
