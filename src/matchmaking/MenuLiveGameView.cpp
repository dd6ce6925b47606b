/*
 * Keeps the list of live games in step with the server by reusing rows. A full list or a single
 * update takes a row from the pool, or creates one when the pool is empty, and fills it; a removal
 * hides the row and returns it. A row counts as showing a game through its model, which hiding
 * clears, so pooled rows are not matched by id. Separately, visibility changes switch the server's
 * events on and off.
 */
#include "matchmaking/MenuLiveGameView.h"

#include <QQmlEngine>
#include <algorithm>

#include "engine/QmlTemplates.h"
#include "matchmaking/MatchmakeFeed.h"
#include "matchmaking/MenuLiveGameItem.h"
#include "wire/Log.h"

namespace dana::matchmaking {

// The feed's events and hub call may each be absent, so each is checked before use.
MenuLiveGameView::MenuLiveGameView(QQuickItem* parent) : BasePopup(parent) {
  const MatchmakeFeed feed = MatchmakeFeed::FromNetworkClient();
  if (feed.liveGameAddedOrUpdated) {
    subscriptions_ +=
        feed.liveGameAddedOrUpdated->Subscribe([this](const LiveGame& game) { UpdateLiveGame(game); });
  }
  if (feed.liveGameRemoved) {
    subscriptions_ += feed.liveGameRemoved->Subscribe([this](const std::string& id) { LiveGameRemoved(id); });
  }
  setWatching_ = feed.watchingLiveGames;
}

// The stop has to be sent here: once the base destructors run, itemChange no longer reaches this
// class.
MenuLiveGameView::~MenuLiveGameView() {
  subscriptions_.Clear();
  // Destroyed while shown (its scene went): the server stops sending the events as well.
  if (watching_ && setWatching_) setWatching_(false);
}

void MenuLiveGameView::SetItemTemplate(QQmlComponent* component) {
  if (itemTemplate_ == component) return;
  itemTemplate_ = component;
  emit layoutChanged();
}

void MenuLiveGameView::SetLiveGameItemHolder(QQuickItem* holder) {
  if (liveGameItemHolder_ == holder) return;
  liveGameItemHolder_ = holder;
  emit layoutChanged();
}

void MenuLiveGameView::SetNoLiveObj(QQuickItem* notice) {
  if (noLiveObj_ == notice) return;
  noLiveObj_ = notice;
  emit layoutChanged();
}

void MenuLiveGameView::componentComplete() {
  BasePopup::componentComplete();
  UpdateWatching();
}

// This change reports effective visibility, so hiding or showing an ancestor switches the watching
// too.
void MenuLiveGameView::itemChange(ItemChange change, const ItemChangeData& value) {
  BasePopup::itemChange(change, value);
  if (change == ItemVisibleHasChanged) UpdateWatching();
}

// Visibility changes during QML loading are ignored until completion, when componentComplete makes
// the first real check. Comparing with watching_ keeps repeated notifications from calling the hub
// again.
void MenuLiveGameView::UpdateWatching() {
  const bool shown = isComponentComplete() && isVisible();
  if (shown == watching_) return;
  watching_ = shown;
  if (setWatching_) {
    setWatching_(shown);
  } else {
    wire::Log(wire::LogLevel::Warning, "MenuLiveGameView:: WatchingLiveGames:: no main hub");
  }
}

void MenuLiveGameView::GetLiveGames(const LiveGamesModel& liveGames) {
  SetNoLiveShown(liveGames.LiveGames.empty());
  for (const auto& item : allItems_) {
    if (item) item->Hide();
  }
  // The pool restarts in creation order. With three rows and two games, the first two rows are
  // filled and the third stays pooled; a fourth game would create a row.
  inactiveItems_ = allItems_;
  for (const LiveGame& game : liveGames.LiveGames) {
    MenuLiveGameItem* item = TakeItem();
    if (!item) continue;
    item->Show();
    item->GetLiveGameModel(game);
  }
}

// The notice is hidden only once a row is in hand, so a failed creation leaves it as it was.
void MenuLiveGameView::UpdateLiveGame(const LiveGame& liveGame) {
  MenuLiveGameItem* item = FindShown(liveGame.GameId);
  if (!item) item = TakeItem();
  if (!item) return;
  item->Show();
  SetNoLiveShown(false);
  item->GetLiveGameModel(liveGame);
}

void MenuLiveGameView::LiveGameRemoved(const std::string& gameId) {
  if (MenuLiveGameItem* item = FindShown(gameId)) {
    item->Hide();
    // A row pooled twice could be handed to two games, the second overwriting the first.
    if (!IsPooled(item)) inactiveItems_.emplace_back(item);
  }
  // Rows that were destroyed count as pooled, and with no rows at all the result is true, so the
  // notice appears.
  const bool allPooled = std::all_of(allItems_.begin(), allItems_.end(),
                                     [this](const auto& item) { return !item || IsPooled(item.data()); });
  SetNoLiveShown(allPooled);
}

MenuLiveGameItem* MenuLiveGameView::FindShown(const std::string& gameId) const {
  for (const auto& item : allItems_) {
    if (item && item->Model() && item->Model()->GameId == gameId) return item.data();
  }
  return nullptr;
}

bool MenuLiveGameView::IsPooled(const MenuLiveGameItem* item) const {
  return std::any_of(inactiveItems_.begin(), inactiveItems_.end(),
                     [item](const auto& pooled) { return pooled.data() == item; });
}

// Entries whose row has been destroyed are dropped on the way to a usable one.
MenuLiveGameItem* MenuLiveGameView::TakeItem() {
  while (!inactiveItems_.empty()) {
    QPointer<MenuLiveGameItem> item = inactiveItems_.front();
    inactiveItems_.erase(inactiveItems_.begin());
    if (item) return item.data();
  }
  return CreateItem();
}

MenuLiveGameItem* MenuLiveGameView::CreateItem() {
  if (!itemTemplate_ || !liveGameItemHolder_) {
    wire::Log(wire::LogLevel::Error, "MenuLiveGameView:: CreateItem:: no row template or holder");
    return nullptr;
  }
  std::string error;
  auto* item = engine::CreateFromTemplateAs<MenuLiveGameItem>(
      *itemTemplate_, this, liveGameItemHolder_, liveGameItemHolder_, "a MenuLiveGameItem", error);
  if (!item) {
    wire::Log(wire::LogLevel::Error, "MenuLiveGameView:: CreateItem:: the row template: " + error);
    return nullptr;
  }
  // Keeps the QML engine's garbage collector from deleting a row that the pool still refers to.
  QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
  allItems_.emplace_back(item);
  // OnRequestWatchLive is read at click time, so the owner may set it after the rows are filled,
  // and reused rows need no new callback.
  item->OnRequestWatchClicked = [this](const std::string& gameId) {
    if (OnRequestWatchLive) OnRequestWatchLive(gameId);
  };
  return item;
}

void MenuLiveGameView::SetNoLiveShown(bool shown) {
  if (noLiveObj_) noLiveObj_->setVisible(shown);
}

}  // namespace dana::matchmaking
