/*
 * Runs the menu's start button from click to scene change. Start reads the price and connects the
 * button; a click then passes the wallet, type and busy checks before the search call goes out.
 * The matchmaking feed is put on hold before that call, and OnStartResult lifts the hold when the
 * start is refused. A refusal for being in a game already is passed to the scene's
 * ReturnToMatchController.
 */
#include "matchmaking/StartMatchmakeBtn.h"

#include "analytics/GameEvents.h"
#include "app/DataHolder.h"
#include "matchmaking/MatchmakeFeed.h"
#include "matchmaking/MatchmakeService.h"
#include "matchmaking/MatchmakeShell.h"
#include "matchmaking/ReturnToMatchController.h"
#include "rest/ResultCode.h"
#include "text/PersianNumbers.h"
#include "ui/AudioManager.h"
#include "wallet/WealthManager.h"
#include "wire/Log.h"

namespace dana::matchmaking {

StartMatchmakeBtn::StartMatchmakeBtn(QObject* parent) : QObject(parent) {}

StartMatchmakeBtn::~StartMatchmakeBtn() {
  *alive_ = false;
}

void StartMatchmakeBtn::SetBtn(QObject* button) {
  if (btn_ == button) return;
  if (btn_) disconnect(btn_, nullptr, this, nullptr);
  btn_ = button;
  // Before Start the button is just remembered and Start connects it; afterwards a replacement is
  // connected here. The signal is named by text because the button is known just as a QObject.
  if (btn_ && started_) connect(btn_, SIGNAL(clicked()), this, SLOT(OnClicked()));
  emit btnChanged();
}

void StartMatchmakeBtn::SetMatchmakeTypeValue(int type) {
  // Any number other than 1 or 2 becomes None, so 3 gives a button whose click stops at the type
  // check in Matchmake.
  const MatchmakeType next = type == 1   ? MatchmakeType::Solo
                             : type == 2 ? MatchmakeType::Team
                                         : MatchmakeType::None;
  if (next == type_) return;
  type_ = next;
  emit matchmakeTypeChanged();
}

void StartMatchmakeBtn::Start() {
  // A second run would connect the button again, and one click would then call OnClicked twice.
  if (started_) return;
  started_ = true;
  if (btn_) connect(btn_, SIGNAL(clicked()), this, SLOT(OnClicked()));
  SetPrice(RankedGameCoins());
}

void StartMatchmakeBtn::OnClicked() {
  Matchmake();
  // Matchmake reports nothing back, so the press sound plays even when the click was refused.
  if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayPressPlaySFX();
}

void StartMatchmakeBtn::SetPrice(std::int32_t price) {
  price_ = price;
  // The cost text has its number in Persian digits already; converting the whole text again
  // would turn the icon tag's index into a Persian digit and lose the icon.
  if (wallet::WealthManager* wallet = wallet::WealthManager::Instance()) {
    priceText_ = wallet->GetCoinCostEmojied(price);
  } else {
    priceText_ = QString::fromStdString(text::PersianNumbersUtils::ToPersianNumbers(std::to_string(price))) +
                 wallet::WealthManager::kCoinTag;
  }
  emit priceChanged();
}

void StartMatchmakeBtn::Matchmake() {
  wallet::WealthManager* wallet = wallet::WealthManager::Instance();
  if (!wallet) {
    wire::Log(wire::LogLevel::Error, "StartMatchmakeBtn:: Matchmake:: no wallet");
    return;
  }
  // The coin check comes before the type check, so a team button goes through it too.
  if (!wallet->HasEnoughCoins(price_)) return;
  if (type_ != MatchmakeType::Solo) return;
  if (busy_) return;  // one start call at a time: a second tap would start a second search
  IMatchmakeService* service = DefaultMatchmakeService();
  if (!service) {
    wire::Log(wire::LogLevel::Error, "StartMatchmakeBtn:: Matchmake:: no matchmaking service");
    return;
  }
  // Goes before the service call, so an answer that arrives at once finds the flag set and clears
  // it.
  SetBusy(true);
  MatchmakeFeed::HoldStart();
  std::weak_ptr<bool> alive = alive_;
  service->StartSearchingSolo([this, alive](const rest::RequestResult<GuidesResponse>& result) {
    // The button may have gone with its scene by now; the expired pointer tells this before a
    // member is touched.
    if (alive.expired()) return;
    SetBusy(false);
    OnStartResult(result);
  });
}

void StartMatchmakeBtn::OnStartResult(const rest::RequestResult<GuidesResponse>& result) {
  if (result.Success()) {
    // An empty list leaves the guides already held in place.
    if (!result.Data.Guides.empty()) {
      if (app::DataHolder* holder = app::DataHolder::Instance()) holder->SetGuides(result.Data.Guides);
    }
    SaveMatchType(type_);
    analytics::GameEvents::GameStart();
    LoadScene(QStringLiteral("Matchmake"), true);
    return;
  }
  // Placed ahead of the branches below, so that each kind of refusal gives up the hold taken in
  // Matchmake.
  MatchmakeFeed::ReleaseHold();
  if (result.Result == rest::ResultCode::TheUserAlreadyIsInGame) {
    if (ReturnToMatchController* controller = ReturnToMatchController::InCurrentScene()) {
      controller->CheckAnyGameExistance();
    }
    return;
  }
  if (result.Result == rest::ResultCode::VoiceServerIsUnavailable) ShowVoiceServerPopup();
}

void StartMatchmakeBtn::SetBusy(bool busy) {
  if (busy_ == busy) return;
  busy_ = busy;
  emit busyChanged();
}

}  // namespace dana::matchmaking
