/*
 * Drives the menu's way from the live-games button to watching a match. A press requests the list,
 * the answer fills a new popup, a row's watch button sends a join request, and its success starts
 * the return-to-match check. The list and join requests have separate wait flags, combined into
 * one busy state. Answers may arrive after the controller is gone, so the callbacks test a weak
 * pointer before touching it.
 */
#include "matchmaking/MenuLiveMatchController.h"

#include <optional>

#include "match/GameService.h"
#include "matchmaking/MatchmakeShell.h"
#include "matchmaking/MenuLiveGameView.h"
#include "rest/ResultCode.h"
#include "ui/AudioManager.h"
#include "ui/PopupLayer.h"
#include "wire/Log.h"

namespace dana::matchmaking {
namespace {

// A refusal: the server's message in the logging service's popup. The request pipeline has
// already shown its own popup for a general error (with this same message) and an invalid
// token, and an answer without a message has nothing to show.
void ShowRefusal(const char* operation, rest::ResultCode code, const std::optional<std::string>& message) {
  const std::string text = message.value_or(std::string());
  // Logged ahead of the filter below, so a refusal that gets no popup still leaves a trace.
  wire::Log(wire::LogLevel::Warning, std::string("MenuLiveMatchController:: ") + operation + ":: refused (" +
                                         std::to_string(static_cast<int>(code)) + "): " + text);
  if (text.empty() || code == rest::ResultCode::GeneralError || code == rest::ResultCode::InvalidToken)
    return;
  ShowMessagePopup(QString::fromStdString(text));
}

}  // namespace

MenuLiveMatchController::MenuLiveMatchController(QObject* parent)
    : QObject(parent),
      popupTemplate_(ui::PopupLayer::TemplateUrl(QStringLiteral("MenuLiveGameViewTemplate.qml"))) {}

MenuLiveMatchController::~MenuLiveMatchController() {
  *alive_ = false;
}

// A button assigned while QML is still loading is just stored; it is connected here, and later
// replacements connect at once.
void MenuLiveMatchController::componentComplete() {
  started_ = true;
  Bind();
}

void MenuLiveMatchController::SetGetLiveGamesButton(QObject* button) {
  if (button_ == button) return;
  if (button_) disconnect(button_, nullptr, this, nullptr);
  button_ = button;
  if (started_) Bind();
  emit getLiveGamesButtonChanged();
}

void MenuLiveMatchController::Bind() {
  if (!button_) return;
  if (button_->metaObject()->indexOfSignal("clicked()") < 0) {
    wire::Log(wire::LogLevel::Warning, "MenuLiveMatchController:: Bind:: the button has no clicked()");
    return;
  }
  // Disconnecting first keeps a single connection however often Bind runs; two would call the slot
  // twice for one click.
  disconnect(button_, SIGNAL(clicked()), this, SLOT(OnGetLiveGamesClicked()));
  connect(button_, SIGNAL(clicked()), this, SLOT(OnGetLiveGamesClicked()));
}

void MenuLiveMatchController::SetPopupTemplate(const QUrl& url) {
  if (popupTemplate_ == url) return;
  popupTemplate_ = url;
  emit popupTemplateChanged();
}

// The fallback is looked up on each call and not stored, so it follows the active scene. It also
// applies when the named controller has been destroyed.
ReturnToMatchController* MenuLiveMatchController::MatchController() const {
  return matchController_ ? matchController_.data() : ReturnToMatchController::InCurrentScene();
}

void MenuLiveMatchController::SetMatchController(ReturnToMatchController* controller) {
  if (matchController_ == controller) return;
  matchController_ = controller;
  emit matchControllerChanged();
}

// The sound plays on every press, even when a pending list request makes the rest do nothing.
void MenuLiveMatchController::OnGetLiveGamesClicked() {
  if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayPressPlaySFX();
  RequestLiveGames();
}

void MenuLiveMatchController::RequestLiveGames() {
  if (listing_) return;  // a second tap would open a second list
  match::IGameService* service = DefaultGameService();
  if (!service) {
    wire::Log(wire::LogLevel::Error, "MenuLiveMatchController:: RequestLiveGames:: no game service");
    return;
  }
  // Raised before the call, so that an answer delivered inside it would still find the flag set
  // and clear it.
  SetWaiting(listing_, true);
  // The controller holds the only strong reference, so this expires with it. Capturing a
  // shared_ptr instead would keep it from ever expiring while the request is pending.
  std::weak_ptr<bool> alive = alive_;
  service->GetLiveGames([this, alive](const rest::RequestResult<LiveGamesModel>& result) {
    if (alive.expired()) return;
    // Cleared ahead of every outcome, so a refusal or a missing popup still lets the player try
    // again.
    SetWaiting(listing_, false);
    if (!result.Success()) {
      ShowRefusal("RequestLiveGames", result.Result, result.Message);
      return;
    }
    ui::PopupLayer* layer = ui::PopupLayer::Current();
    MenuLiveGameView* view = layer ? layer->CreateAs<MenuLiveGameView>(popupTemplate_) : nullptr;
    if (!view) {
      wire::Log(wire::LogLevel::Error, "MenuLiveMatchController:: RequestLiveGames:: no list popup");
      return;
    }
    lastView_ = view;
    view->GetLiveGames(result.Data);
    // The popup may outlive this controller, so a watch click checks again instead of relying on
    // the check made when the list arrived.
    view->OnRequestWatchLive = [this, alive](const std::string& gameId) {
      if (!alive.expired()) RequestWatchLive(gameId);
    };
  });
}

void MenuLiveMatchController::RequestWatchLive(const std::string& gameId) {
  if (joining_) return;  // the answer on its way decides
  match::IGameService* service = DefaultGameService();
  if (!service) {
    wire::Log(wire::LogLevel::Error, "MenuLiveMatchController:: RequestWatchLive:: no game service");
    return;
  }
  SetWaiting(joining_, true);
  std::weak_ptr<bool> alive = alive_;
  // The id is captured by value, since the caller's string may be gone when the answer comes.
  service->JoinAsViewer(gameId, [this, alive, gameId](const rest::RequestResult<bool>& result) {
    if (alive.expired()) return;
    SetWaiting(joining_, false);
    if (!result.Success()) {
      ShowRefusal("RequestWatchLive", result.Result, result.Message);
      return;
    }
    if (ReturnToMatchController* controller = MatchController()) {
      controller->CheckAnyGameExistance();
    } else {
      wire::Log(wire::LogLevel::Error, "MenuLiveMatchController:: RequestWatchLive:: joined " + gameId +
                                           " but no return-to-match controller");
    }
  });
}

// The flag is a reference to listing_ or joining_, so Busy() is compared around the write. If a
// join starts while a list is pending, busy stays true and nothing is emitted; the signal comes
// when the second of them ends.
void MenuLiveMatchController::SetWaiting(bool& flag, bool waiting) {
  const bool was = Busy();
  flag = waiting;
  if (was != Busy()) emit busyChanged();
}

}  // namespace dana::matchmaking
