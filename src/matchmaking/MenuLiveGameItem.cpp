/*
 * Fills and clears one row of the live-games list. On completion the row gathers its player slots
 * unless QML listed them; a fill then hides them all, sorts the players by seat, hands them to the
 * slots and stores the game as the model. The stored model supplies the game id for a watch click,
 * so a hidden row, whose model is cleared, reports none. A fill before the slots are known shows
 * no players.
 */
#include "matchmaking/MenuLiveGameItem.h"

#include <algorithm>
#include <chrono>
#include <functional>

#include "app/Extensions.h"
#include "app/NetworkClient.h"
#include "wire/Log.h"

namespace dana::matchmaking {
namespace {

// How long ago `start` was, by the server's clock when it is known. Both ends are compared as
// instants, so the offsets the server and this machine write do not matter.
QString ElapsedSince(const wire::DateTime& start) {
  const wire::DateTime now = app::NetworkClient::TimeNow();
  // Before any start-up data the estimate is the machine's wall clock without an offset.
  const wire::DateTime::UtcPoint nowUtc =
      now.offset ? now.ToUtc() : std::chrono::floor<wire::DateTime::Ticks>(std::chrono::system_clock::now());
  // Both points carry UTC ticks despite the local type. A start of 12:00 at +03:30 becomes 08:30,
  // so at 09:00 UTC the match is 30 minutes old.
  const text::LocalDateTime nowPoint{nowUtc.time_since_epoch()};
  const text::LocalDateTime startPoint{start.ToUtc().time_since_epoch()};
  return QString::fromStdString(app::Extensions::ToPersianElapsedTimeString(nowPoint, startPoint));
}

}  // namespace

void MenuLivePlayerSlot::SetPlayer(const LivePlayerModel& player) {
  avatarId_ = QString::fromStdString(player.Avatar);
  displayName_ = QString::fromStdString(player.DisplayName);
  emit playerChanged();
}

MenuLiveGameItem::MenuLiveGameItem(QQuickItem* parent) : QQuickItem(parent) {}

void MenuLiveGameItem::componentComplete() {
  QQuickItem::componentComplete();
  // Slots listed in QML win. Otherwise the tree is walked depth first, which gives written order;
  // the walk does not descend into a slot once found.
  if (!players_.isEmpty()) return;
  std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
    for (QQuickItem* child : item->childItems()) {
      if (auto* slot = qobject_cast<MenuLivePlayerSlot*>(child)) {
        players_.push_back(slot);
      } else {
        collect(child);
      }
    }
  };
  collect(this);
}

void MenuLiveGameItem::SetRequestWatchButton(QObject* button) {
  if (requestWatchButton_ == button) return;
  if (requestWatchButton_) disconnect(requestWatchButton_, nullptr, this, nullptr);
  requestWatchButton_ = button;
  // The button may be any QObject, so the signal is looked up by name at run time; without it the
  // button is kept but clicks do nothing.
  if (button && button->metaObject()->indexOfSignal("clicked()") >= 0) {
    connect(button, SIGNAL(clicked()), this, SLOT(RequestClicked()));
  } else if (button) {
    wire::Log(wire::LogLevel::Warning, "MenuLiveGameItem:: requestWatchButton:: the button has no clicked()");
  }
  emit requestWatchButtonChanged();
}

void MenuLiveGameItem::Show() {
  setVisible(true);
}

void MenuLiveGameItem::Hide() {
  setVisible(false);
  SetModel(std::nullopt);
}

void MenuLiveGameItem::SetModel(std::optional<LiveGame> model) {
  const bool had = model_.has_value();
  model_ = std::move(model);
  // Replacing one game by another also emits, while hiding a row that is already empty stays
  // silent.
  if (had || model_) emit modelChanged();
}

void MenuLiveGameItem::RequestClicked() {
  if (!model_ || !OnRequestWatchClicked) return;
  // A copy: the callback may lead to this row being refilled or hidden.
  const std::string gameId = model_->GameId;
  OnRequestWatchClicked(gameId);
}

void MenuLiveGameItem::GetLiveGameModel(LiveGame model) {
  for (MenuLivePlayerSlot* slot : players_) {
    if (slot) slot->setVisible(false);
  }
  viewerCount_.clear();
  startDate_.clear();

  const int playerCount = static_cast<int>(model.Players.size());
  // 2 players give 2, 5 give 1, and 4 or 8 give 0.
  constraintCount_ = playerCount % 4;
  setHeight(playerCount == kTallPlayerCount ? kTallHeight : kShortHeight);
  emit layoutChanged();

  std::stable_sort(model.Players.begin(), model.Players.end(),
                   [](const LivePlayerModel& a, const LivePlayerModel& b) { return a.Seat < b.Seat; });
  // With more players than slots the lowest seats are shown, because the list is already sorted;
  // the model still keeps everyone.
  if (playerCount > static_cast<int>(players_.size())) {
    wire::Log(wire::LogLevel::Warning, "MenuLiveGameItem:: GetLiveGameModel:: game " + model.GameId +
                                           " has " + std::to_string(playerCount) +
                                           " players, the row shows " + std::to_string(players_.size()));
  }
  // Each filled slot moves to the front of its siblings, so the highest seat ends up first.
  for (int i = 0; i < playerCount && i < static_cast<int>(players_.size()); ++i) {
    MenuLivePlayerSlot* slot = players_[i];
    if (!slot) continue;
    slot->SetPlayer(model.Players[i]);
    slot->setVisible(true);
    if (QQuickItem* holder = slot->parentItem()) {
      // Seats 0, 1, 2 put into slots A, B, C leave the children as C, B, A, with the unused slots
      // behind them. The check skips a slot that is already first, which cannot be stacked before
      // itself.
      const QList<QQuickItem*> siblings = holder->childItems();
      if (!siblings.isEmpty() && siblings.first() != slot) slot->stackBefore(siblings.first());
    }
  }

  viewerCount_ = QString::number(model.ViewerCount);
  // Both texts are read from the model before it is moved away in the next step.
  startDate_ = ElapsedSince(model.StartDate);
  SetModel(std::move(model));
  emit textsChanged();
}

// Reads the order back from the holders' children, since filling restacks those and leaves
// players_ untouched. isVisible() also depends on the ancestors, so a hidden row returns an empty
// list.
QList<MenuLivePlayerSlot*> MenuLiveGameItem::ShownSlotsInLayoutOrder() const {
  QList<MenuLivePlayerSlot*> shown;
  QList<QQuickItem*> holders;
  for (MenuLivePlayerSlot* slot : players_) {
    if (slot && slot->parentItem() && !holders.contains(slot->parentItem()))
      holders.push_back(slot->parentItem());
  }
  for (QQuickItem* holder : holders) {
    for (QQuickItem* child : holder->childItems()) {
      auto* slot = qobject_cast<MenuLivePlayerSlot*>(child);
      if (slot && slot->isVisible() && players_.contains(slot)) shown.push_back(slot);
    }
  }
  return shown;
}

}  // namespace dana::matchmaking
