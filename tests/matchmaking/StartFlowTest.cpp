// The menu's start button: its price text, the wallet check, the solo search start and what
// each answer of the server leads to.
#include <gtest/gtest.h>

#include "MatchmakeFixture.h"
#include "app/PlayerPrefsManager.h"
#include "engine/Strings.h"
#include "matchmaking/ReturnToMatchController.h"
#include "matchmaking/StartMatchmakeBtn.h"

namespace dana::matchmaking {
namespace {

using rest::ResultCode;

// Builds start buttons against the fixture's recorded matchmaking service, so a test taps, reads
// the calls made and then hands over the server's answer itself.
class StartFlowTest : public test::MatchmakeFixture {
 protected:
  // A started button of `type` with the entry price of the account's game settings.
  std::unique_ptr<StartMatchmakeBtn> Button(MatchmakeType type = MatchmakeType::Solo) {
    // The type is set before Start, and a test that needs its own balance calls Balance before
    // this, so the button starts with both in place.
    auto button = std::make_unique<StartMatchmakeBtn>();
    button->SetMatchmakeTypeValue(static_cast<int>(type));
    button->Start();
    return button;
  }
  void Balance(int coins, int price) {
    // The wallet is loaded again after the account changes, so that the button's check works on
    // the new coins and price and not on those of an earlier case.
    SetAccount(coins, 0, price);
    Wallet().LoadFromAccountDetails();
  }
};

TEST_F(StartFlowTest, PriceTextIsTheWalletsCoinCostOrFree) {
  Balance(1000, 50);
  EXPECT_EQ(Button()->PriceText(), QStringLiteral("۵۰<sprite index=0>"));
  Balance(1000, 0);
  EXPECT_EQ(Button()->PriceText(), engine::Strings::Get("Shared", "FREE"));
}

// The price is an inclusive limit: 50 coins pay for 50, while 49 bring up the shortage popup. A
// team button runs the same wallet check but sends no search even when the coins suffice.
TEST_F(StartFlowTest, AClickChecksTheWalletAndOnlyASoloButtonStartsASearch) {
  const struct {
    const char* name;
    MatchmakeType type;
    int coins, price;
    bool startCall, shortagePopup;
  } cases[] = {
      {"solo, enough coins", MatchmakeType::Solo, 1000, 50, true, false},
      {"solo, exactly enough", MatchmakeType::Solo, 50, 50, true, false},
      {"solo, free with nothing", MatchmakeType::Solo, 0, 0, true, false},
      {"solo, short", MatchmakeType::Solo, 49, 50, false, true},
      {"team, enough", MatchmakeType::Team, 1000, 50, false, false},
      {"team, short", MatchmakeType::Team, 10, 50, false, true},
  };
  for (const auto& c : cases) {
    // The expectations count calls and popups from zero, so what the previous case left behind is
    // removed first.
    matchmake.calls.clear();
    for (auto* popup : Popups()) delete popup;
    Balance(c.coins, c.price);
    Button(c.type)->Matchmake();
    Frame();
    EXPECT_EQ(!matchmake.calls.empty(), c.startCall) << c.name;
    EXPECT_EQ(Popups().size(), c.shortagePopup ? 1u : 0u) << c.name;
    EXPECT_EQ(Wallet().CurrentCoins(), c.coins) << c.name << ": no coins are taken at the start";
  }
}

TEST_F(StartFlowTest, ASecondTapWhileTheStartIsOnItsWaySendsNothing) {
  auto button = Button();
  button->Matchmake();
  button->Matchmake();
  EXPECT_EQ(matchmake.calls, std::vector<std::string>{"StartSearchingSolo"});
  // A refusal ends the pending start, so the third tap sends again and the total becomes two
  // calls: one from the first pair of taps and one from this.
  matchmake.AnswerStart(ResultCode::GeneralError);
  button->Matchmake();
  EXPECT_EQ(matchmake.calls.size(), 2u);
}

TEST_F(StartFlowTest, SuccessKeepsTheTipsStoresTheKindAndOpensTheSearchingScreen) {
  Scene("Matchmake", "import QtQuick\nItem {}\n");
  OpenAnew("Menu");
  auto button = Button();
  button->Matchmake();
  matchmake.AnswerStart(ResultCode::Ok, {"نکته‌ی یک", "نکته‌ی دو"});
  EXPECT_EQ(app::DataHolder::Instance()->Guides(),
            (std::vector<std::string>{"نکته‌ی یک", "نکته‌ی دو"}));
  EXPECT_EQ(app::PlayerPrefsManager::Instance()->GetMatchType(), 1);
  EXPECT_TRUE(Reaches("Matchmake"));
  // The balance is still the full 1000 after a successful start, because starting a search takes
  // no coins.
  EXPECT_EQ(Wallet().CurrentCoins(), 1000);
}

TEST_F(StartFlowTest, RefusalsLeadToTheReturnCheckTheVoicePopupOrNothing) {
  const struct {
    const char* name;
    ResultCode code;
    bool controllerInScene;
    int gameRequests;
    bool voicePopup;
  } cases[] = {
      {"already in a game", ResultCode::TheUserAlreadyIsInGame, true, 1, false},
      {"already in a game, no controller", ResultCode::TheUserAlreadyIsInGame, false, 0, false},
      {"voice server down", ResultCode::VoiceServerIsUnavailable, true, 0, true},
      {"another refusal", ResultCode::GeneralError, true, 0, false},
  };
  for (const auto& c : cases) {
    Scene("Menu", c.controllerInScene ? "import QtQuick\nimport Dana\nItem { ReturnToMatchController {} }\n"
                                      : "import QtQuick\nItem {}\n");
    OpenAnew("Menu");
    games.gameRequests = 0;
    shell.popups.clear();
    // The stored type is reset to 0, so the last check of the loop can tell that a refused start
    // did not store the button's own type, 1.
    app::PlayerPrefsManager::Instance()->SaveMatchType(0);

    auto button = Button();
    button->Matchmake();
    matchmake.AnswerStart(c.code);
    // Some cases expect that nothing happens, so time passes first, to let a late game request,
    // popup or scene change show itself.
    RunFor(0.2);
    EXPECT_EQ(games.gameRequests, c.gameRequests) << c.name;
    // This one is an assertion because the next step reads the first popup, which must exist.
    ASSERT_EQ(shell.popups.size(), c.voicePopup ? 1u : 0u) << c.name;
    if (c.voicePopup)
      EXPECT_EQ(shell.popups[0].text, engine::Strings::Get("Errors", "VOICE_SERVER_IS_FUCKED"));
    EXPECT_TRUE(loader()->IsInScene("Menu")) << c.name;
    EXPECT_EQ(app::PlayerPrefsManager::Instance()->GetMatchType(), 0) << c.name;
  }
}

TEST_F(StartFlowTest, AnAnswerAfterTheMenuHasGoneTouchesNothing) {
  auto button = Button();
  button->Matchmake();
  // The button is destroyed while its request is still pending, so the answer arrives with no
  // button left to handle it. The stored type staying 0 shows that the success was dropped.
  button.reset();
  matchmake.AnswerStart(ResultCode::Ok, {"x"});
  EXPECT_EQ(app::PlayerPrefsManager::Instance()->GetMatchType(), 0);
}

}  // namespace
}  // namespace dana::matchmaking
