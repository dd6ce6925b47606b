/*
 * Checks how InfoManager opens popups and suppresses duplicates by an optional code. It remembers
 * the last code opened, and a request with that same code returns null until a popup closes or the
 * coded one is destroyed. The tests open popups through the Open() helper, close them by button,
 * by Close() or by deletion, and compare the remembered code with the number of popups still open
 * on the layer. They also fix the order of events when the button is pressed.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <optional>
#include <string>

#include "PopupFixture.h"
#include "app/InfoManager.h"
#include "ui/InfoPopup.h"

using dana::app::InfoManager;
using dana::ui::InfoPopup;

namespace dana::test {
namespace {

class InfoManagerTest : public PopupFixture {
 protected:
  // Returns null when the request was suppressed or no layer exists, so callers can test the
  // result directly.
  InfoPopup* Open(std::optional<int> code, std::function<void()> onClick = {}, bool closable = true) {
    return InfoManager::Instance()->OpenPopup("text", std::move(onClick), closable, code);
  }
  std::optional<int> Remembered() const { return InfoManager::Instance()->CurrentPopupCode(); }
};

// Only the latest code counts: 5, 6, 5 opens three popups because 6 replaced 5, while 5, none, 5
// opens two because a popup without a code leaves 5 remembered.
TEST_F(InfoManagerTest, DuplicateSuppression) {
  const struct {
    const char* name;
    std::vector<std::optional<int>> codes;
    int expectedPopups;
    std::optional<int> expectedCode;
  } cases[] = {
      {"same code twice", {5, 5}, 1, 5},
      {"different codes", {5, 6}, 2, 6},
      {"different codes, then the first again", {5, 6, 5}, 3, 5},
      {"no code always opens", {std::nullopt, std::nullopt, std::nullopt}, 3, std::nullopt},
      {"no code does not replace a code", {5, std::nullopt, 5}, 2, 5},
  };
  for (const auto& c : cases) {
    for (const auto& code : c.codes) Open(code);
    EXPECT_EQ(OpenCount<InfoPopup>(), c.expectedPopups) << c.name;
    EXPECT_EQ(Remembered(), c.expectedCode) << c.name;
    // Close everything before the next case.
    for (QQuickItem* child : layer_->childItems()) {
      if (auto* p = qobject_cast<InfoPopup*>(child)) p->Close();
    }
    // Lets the closed popups go away; the ASSERTs below then stop the test if anything would spill
    // into the next case.
    Frame();
    ASSERT_EQ(OpenCount<InfoPopup>(), 0);
    ASSERT_FALSE(Remembered().has_value()) << c.name;
  }
}

TEST_F(InfoManagerTest, ClosingTheCodedPopupLetsItOpenAgain) {
  InfoPopup* first = Open(3);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Open(3), nullptr);
  Click(first->UnderstandBtn());
  EXPECT_FALSE(Remembered().has_value());
  EXPECT_NE(Open(3), nullptr);
}

// Closing any popup clears the code, even one that never had a code. The first popup with code 4
// is still open at that point, hence the count of 2 at the end.
TEST_F(InfoManagerTest, ClosingAPopupWithoutCodeForgetsTheRememberedCode) {
  Open(4);
  InfoPopup* plain = Open(std::nullopt);
  plain->Close();
  EXPECT_FALSE(Remembered().has_value());
  EXPECT_NE(Open(4), nullptr);  // a second popup with code 4 opens
  EXPECT_EQ(OpenCount<InfoPopup>(), 2);
}

TEST_F(InfoManagerTest, APopupDestroyedWithoutClosingForgetsItsCode) {
  QPointer<InfoPopup> popup = Open(9);
  delete popup.data();  // its scene went away
  EXPECT_FALSE(Remembered().has_value());
  EXPECT_NE(Open(9), nullptr);
}

TEST_F(InfoManagerTest, ButtonClosesThenRunsTheActionThenClicks) {
  std::vector<std::string> order;
  // The action records whether the code is still remembered while it runs; it must already be
  // cleared, or the action could not reopen the same popup.
  InfoPopup* popup = Open(
      1, [&] { order.push_back(Remembered().has_value() ? "action, code kept" : "action, code cleared"); });
  popup->AddActionsOnClose([&] { order.push_back("close"); });
  QPointer<InfoPopup> watch(popup);
  Click(popup->UnderstandBtn());
  EXPECT_EQ(order, (std::vector<std::string>{"close", "action, code cleared"}));
  ASSERT_EQ(sounds_.size(), 1u);
  EXPECT_EQ(sounds_[0], ui::UiSound::Click);
  // Gone at the end of the frame, not at once.
  EXPECT_FALSE(watch.isNull());
  EXPECT_FALSE(watch->isVisible());
  Frame();
  EXPECT_TRUE(watch.isNull());
}

TEST_F(InfoManagerTest, ActionCanOpenTheSamePopupAgain) {
  int opened = 0;
  std::function<void()> again = [&] {
    if (++opened < 3) Open(2, again);
  };
  InfoPopup* popup = Open(2, again);
  Click(popup->UnderstandBtn());
  EXPECT_EQ(opened, 1);
  // The first popup is already closing and OpenCount() skips it, so only the one opened by the
  // action is counted.
  EXPECT_EQ(OpenCount<InfoPopup>(), 1);
  EXPECT_EQ(Remembered(), 2);
}

TEST_F(InfoManagerTest, TextAndClosableAreApplied) {
  InfoPopup* closable = InfoManager::Instance()->OpenPopup("اتصال برقرار نشد", {}, true, std::nullopt);
  InfoPopup* blocking = InfoManager::Instance()->OpenPopup("x", {}, false, std::nullopt);
  EXPECT_EQ(closable->InfoText(), QString("اتصال برقرار نشد"));
  EXPECT_TRUE(closable->CanClose());
  EXPECT_FALSE(blocking->CanClose());
}

TEST_F(InfoManagerTest, WithoutALayerNothingOpensAndNothingIsRemembered) {
  delete layer_;
  layer_ = nullptr;
  EXPECT_EQ(Open(8), nullptr);
  // A failed open must not leave 8 behind, or the next request with 8 would be suppressed with
  // nothing on screen.
  EXPECT_FALSE(Remembered().has_value());
  // Recreated for TearDown.
  QQmlComponent component(qml_.get());
  component.setData("import QtQuick\nimport Dana\nPopupLayer {}", QUrl("qrc:/tests/PopupRoot2.qml"));
  layer_ = qobject_cast<ui::PopupLayer*>(component.create());
}

}  // namespace
}  // namespace dana::test
