/*
 * Holds the texts and button state of the searching screen and tells bound QML when they change.
 * The setters store a value and emit its signal only when it differs, so repeated updates do not
 * wake the bindings. Player and team counts share one line of text, so the later call replaces the
 * earlier.
 */
#include "matchmaking/MatchmakeView.h"

#include "engine/Strings.h"
#include "matchmaking/MatchmakeController.h"
#include "text/PersianNumbers.h"
#include "ui/AudioManager.h"

namespace dana::matchmaking {
namespace {

QString CountLine(const char* key, std::int32_t count) {
  return engine::Strings::Get(QStringLiteral("Matchmake_UI"), QString::fromLatin1(key),
                              text::PersianNumbersUtils::ToPersianNumbers(std::to_string(count)));
}

}  // namespace

void MatchmakeView::SetTitle(const QString& text) {
  if (titleText_ == text) return;
  titleText_ = text;
  emit titleTextChanged();
}

void MatchmakeView::SetCountText(const QString& text) {
  if (playersCountText_ == text) return;
  playersCountText_ = text;
  emit playersCountTextChanged();
}

void MatchmakeView::SetPlayersCount(std::int32_t count) {
  SetCountText(CountLine("SEARCHING_PLAYER_COUNT", count));
}

void MatchmakeView::SetTeamCount(std::int32_t count) {
  SetCountText(CountLine("SEARCHING_TEAM_COUNT", count));
}

// One way: nothing in this class makes the button interactable again.
void MatchmakeView::DisableLeaveInteraction() {
  if (!cancelInteractable_) return;
  cancelInteractable_ = false;
  emit cancelInteractableChanged();
}

void MatchmakeView::cancel() {
  if (!cancelInteractable_) return;
  // Without a controller nothing is left, but the sound still plays.
  if (controller_) controller_->LeaveMatchmake();
  if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayBubbleSFX();
}

void MatchmakeView::SetController(MatchmakeController* controller) {
  if (controller_ == controller) return;
  controller_ = controller;
  emit controllerChanged();
}

}  // namespace dana::matchmaking

namespace dana::matchmaking {

QObject* MatchmakeView::ControllerObject() const {
  return controller_.data();
}

// An object of another type casts to null, which clears the controller just as passing null does.
void MatchmakeView::SetControllerObject(QObject* controller) {
  SetController(qobject_cast<MatchmakeController*>(controller));
}

}  // namespace dana::matchmaking
