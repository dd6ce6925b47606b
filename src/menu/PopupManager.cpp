/*
 * Opens and closes the popups of a list over one shared background item. Setup connects the
 * buttons to list indexes; a click then goes through OpenPopup or ClosePopup, and ClosePopup hands
 * the slow part to the CloseSequence coroutine, run in that popup's own Lifetime in closeTasks_.
 * No open flag is kept: a popup counts as open while its panel is visible, even when it is already
 * closing. Setup must run before a popup can close, since it creates those Lifetimes.
 */
#include "menu/PopupManager.h"

#include "engine/Tweens.h"
#include "menu/ClickRelay.h"
#include "ui/TweenPreset.h"
#include "ui/UiSound.h"
#include "wire/Log.h"

namespace dana::menu {
namespace {

void Error(const std::string& line) {
  wire::Log(wire::LogLevel::Error, line);
}

// The presets declared directly in `item` (its own animations).
QList<ui::TweenPreset*> OwnPresets(const QQuickItem* item) {
  return item ? item->findChildren<ui::TweenPreset*>(QString(), Qt::FindDirectChildrenOnly)
              : QList<ui::TweenPreset*>();
}

}  // namespace

PopupManager::PopupManager(QObject* parent) : QObject(parent) {}
PopupManager::~PopupManager() = default;

void PopupManager::componentComplete() {
  Setup();
}

void PopupManager::Setup() {
  if (setUp_) return;
  setUp_ = true;
  closeTasks_.clear();
  for (int i = 0; i < popups_.size(); ++i) {
    // Pushed before the null check, so that closeTasks_[i] belongs to popups_[i] even when the
    // list has empty entries.
    closeTasks_.push_back(std::make_unique<engine::Lifetime>());
    Popup* popup = popups_[i];
    if (!popup) continue;
    for (QQuickItem* button : popup->ButtonsToOpen) {
      ConnectClick(
          button, this,
          [this, i] {
            OpenPopup(i, true);
            ui::PlayUiSound(ui::UiSound::Click);
          },
          "PopupManager");
    }
    for (QQuickItem* button : popup->ButtonsToClose) {
      ConnectClick(
          button, this,
          [this, i] {
            ClosePopup(i, true, true);
            ui::PlayUiSound(ui::UiSound::ClosePanel);
          },
          "PopupManager");
    }
    if (QQuickItem* panel = popup->panel()) panel->setVisible(false);
  }
  WireBackground();
}

void PopupManager::WireBackground() {
  delete backgroundRelay_.data();
  if (!background_) return;
  // A background set while a popup is open must show at once; during Setup the panels are already
  // hidden, so it starts hidden.
  background_->setVisible(IsAnyPopupOpen());
  backgroundRelay_ = ConnectClick(
      background_, this,
      [this] {
        ClosePopup(currentPopupIndex_, true, true);
        ui::PlayUiSound(ui::UiSound::Click);
      },
      "PopupManager");
}

void PopupManager::setBackgroundButton(QQuickItem* button) {
  if (background_ == button) return;
  if (setUp_ && background_) background_->setVisible(false);
  background_ = button;
  if (setUp_) WireBackground();
  emit backgroundButtonChanged();
}

Popup* PopupManager::At(int index, const char* operation) const {
  if (index < 0 || index >= popups_.size() || !popups_[index]) {
    Error(std::string("PopupManager::") + operation + ":: there is no popup " + std::to_string(index) + ".");
    return nullptr;
  }
  return popups_[index];
}

bool PopupManager::OpenPopup(const QString& title) {
  for (int i = 0; i < popups_.size(); ++i) {
    if (popups_[i] && popups_[i]->Title == title) {
      OpenPopup(i, true);
      return true;
    }
  }
  Error(title.toStdString() + " popup not found!");
  return false;
}

void PopupManager::OpenPopup(int index, bool invokeEvents) {
  Popup* popup = At(index, "OpenPopup");
  if (!popup) return;
  // Must be read before currentPopupIndex_ changes. With popup 2 showing, opening 0 stores
  // previous 2 and current 0; with none showing, previous is empty.
  previousPopupIndex_ = IsAnyPopupOpen() ? std::optional<int>(currentPopupIndex_) : std::nullopt;
  currentPopupIndex_ = index;
  // A close still on its way for this popup would hide it again under the open one.
  if (index < static_cast<int>(closeTasks_.size())) closeTasks_[index]->CancelAll();
  QQuickItem* panel = popup->panel();
  if (!panel) {
    Error("PopupManager::OpenPopup:: Current popup panel is null.");
  } else {
    panel->setVisible(true);
    if (invokeEvents) emit popup->open();
  }
  // invokeEvents is false here so that a popup closed by this switch does not reopen its
  // predecessor over the new one.
  for (int j = 0; j < popups_.size(); ++j) {
    if (j != index) ClosePopup(j, false, false);
  }
  // Has to follow the loop, because a close sequence hides the shared background as its first
  // step.
  SetBackgroundShown(true);
  emit stateChanged();
  emit openBackground();
}

void PopupManager::ClosePopup(int index, bool invokeEvents, bool waitForTweens) {
  Popup* popup = At(index, "ClosePopup");
  if (!popup || !popup->Closable) return;
  if (!popup->ForceOnClose && IsAnyTweens(index)) return;
  QQuickItem* panel = popup->panel();
  if (!panel || !panel->isVisible()) return;
  if (index < static_cast<int>(closeTasks_.size())) {
    engine::Lifetime& tasks = *closeTasks_[index];
    if (tasks.RunningCount() > 0) return;  // already closing
    tasks.Start(CloseSequence(popup, invokeEvents, waitForTweens));
  }
}

// invokeEvents only decides about reopening the previous popup; `close` is raised either way.
engine::Task PopupManager::CloseSequence(QPointer<Popup> popup, bool invokeEvents, bool waitForTweens) {
  SetBackgroundShown(false);
  emit popup->close();
  if (waitForTweens) {
    // Only presets directly in the panel are waited for, while IsAnyTweens, which can refuse a
    // close, looks at every depth.
    const QList<ui::TweenPreset*> presets = OwnPresets(popup ? popup->panel() : nullptr);
    QList<QPointer<ui::TweenPreset>> watched(presets.begin(), presets.end());
    // `watched` lives in the coroutine frame, so the reference holds across the wait; a preset
    // destroyed meanwhile counts as finished.
    auto done = [&watched] {
      for (const QPointer<ui::TweenPreset>& preset : watched) {
        if (preset && IsAnimating(preset)) return false;
      }
      return true;
    };
    co_await engine::Until(done);
  } else {
    co_await engine::NextFrame();
  }
  if (!popup) co_return;
  QQuickItem* panel = popup->panel();
  if (!panel) {
    Error("PopupManager::ClosePopup:: Current popup panel is null.");
    co_return;
  }
  panel->setVisible(false);
  emit stateChanged();
  const int index = static_cast<int>(popups_.indexOf(popup.data()));
  // Opening 1 while 0 is still closing makes 0 the previous popup; the last test then stops 0 from
  // reopening itself over 1. The closed panel is hidden by now, so with no other panel showing the
  // reopened popup records no previous one.
  if (invokeEvents && previousPopupIndex_ && popup->OpenPreviousPopupOnClose && *previousPopupIndex_ != index)
    OpenPopup(*previousPopupIndex_, true);
}

void PopupManager::CloseCurrentPopup() {
  if (IsAnyPopupOpen()) ClosePopup(currentPopupIndex_, true, true);
}

bool PopupManager::IsAnyPopupOpen() const {
  for (const Popup* popup : popups_) {
    // isVisible() also depends on the parents, so a panel inside a hidden screen counts as closed.
    if (popup && popup->panel() && popup->panel()->isVisible()) return true;
  }
  return false;
}

bool PopupManager::IsAnyTweens(int index) const {
  if (index < 0 || index >= popups_.size() || !popups_[index] || !popups_[index]->panel()) return false;
  for (const ui::TweenPreset* preset : popups_[index]->panel()->findChildren<ui::TweenPreset*>()) {
    if (IsAnimating(preset)) return true;
  }
  return false;
}

bool PopupManager::IsAnimating(const ui::TweenPreset* preset) {
  if (!preset || preset->IsComplete()) return false;
  // A rewind after a finished play runs with isPlaying false; its tween still runs on the
  // element (or the element's opacity group).
  return preset->IsPlaying() || engine::Tweens::IsTweening(preset->target()) ||
         (preset->opacityGroup() && engine::Tweens::IsTweening(preset->opacityGroup()));
}

void PopupManager::SetBackgroundShown(bool shown) {
  if (background_) background_->setVisible(shown);
}

}  // namespace dana::menu
