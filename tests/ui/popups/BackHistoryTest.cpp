/*
 * Checks the order in which the back action closes popups: the newest closable one goes first, and
 * a non-closable one on top stops it. Popups made through InfoManager or directly on the layer
 * enter the BackHistoryManager queue when opened and leave it when closed or destroyed. The tests
 * act through Back(), the Escape key, buttons or plain deletion. Where a QPointer must turn null
 * after a close, Frame() runs first, because a closed popup lives on until the frame is processed.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "PopupFixture.h"
#include "app/InfoManager.h"
#include "ui/BackHistoryManager.h"
#include "ui/ConfirmPopup.h"
#include "ui/InfoPopup.h"

using dana::app::InfoManager;
using dana::ui::BackHistoryManager;
using dana::ui::InfoPopup;

namespace dana::test {
namespace {

class BackHistoryTest : public PopupFixture {
 protected:
  BackHistoryManager* history() const { return BackHistoryManager::Instance(); }
  // Passing no code keeps the duplicate check of InfoManager out of play, so several popups with
  // the same text can be open together.
  InfoPopup* Open(bool closable) {
    return InfoManager::Instance()->OpenPopup("x", {}, closable, std::nullopt);
  }
  // Sends the key to the window instead of calling Back(), so the path from key event to history
  // is covered too.
  void PressEscape() {
    window_->show();
    QTest::keyClick(window_.get(), Qt::Key_Escape);
  }
};

TEST_F(BackHistoryTest, BackClosesTheClosableTopThenStopsAtANonClosableOne) {
  QPointer<InfoPopup> blocking = Open(false);
  QPointer<InfoPopup> top = Open(true);
  ASSERT_EQ(history()->QueueSize(), 2);

  history()->Back();
  Frame();
  EXPECT_TRUE(top.isNull());
  EXPECT_EQ(history()->QueueSize(), 1);

  history()->Back();
  Frame();
  ASSERT_FALSE(blocking.isNull());
  EXPECT_TRUE(blocking->isVisible());
  EXPECT_EQ(history()->QueueSize(), 1);
}

TEST_F(BackHistoryTest, EscapeKeyIsTheBackKey) {
  QPointer<InfoPopup> popup = Open(true);
  PressEscape();
  Frame();
  EXPECT_TRUE(popup.isNull());
  EXPECT_EQ(history()->QueueSize(), 0);
}

TEST_F(BackHistoryTest, BackWithNothingOpenRaisesOnQueueEmpty) {
  int empty = 0;
  auto sub = history()->OnQueueEmpty.Subscribe([&] { ++empty; });
  PressEscape();
  EXPECT_EQ(empty, 1);

  QPointer<InfoPopup> blocking = Open(false);
  history()->Back();
  EXPECT_EQ(empty, 1);  // blocked, not empty
  // Close() from code works on a non-closable popup as well; only the back action is refused.
  blocking->Close();
  Frame();
  history()->Back();
  EXPECT_EQ(empty, 2);
}

TEST_F(BackHistoryTest, NewestClosableFirst) {
  QPointer<InfoPopup> a = Open(true), b = Open(true), c = Open(true);
  history()->Back();
  Frame();
  EXPECT_TRUE(c.isNull());
  EXPECT_FALSE(a.isNull());
  EXPECT_FALSE(b.isNull());
  history()->Back();
  Frame();
  EXPECT_TRUE(b.isNull());
  EXPECT_FALSE(a.isNull());
}

TEST_F(BackHistoryTest, ClosingByButtonOrDestroyingLeavesTheStack) {
  InfoPopup* first = Open(true);
  InfoPopup* second = Open(true);
  // The clicked popup lies below the second one, so an entry can leave the stack without being on
  // top.
  Click(first->UnderstandBtn());
  Frame();
  EXPECT_EQ(history()->QueueSize(), 1);
  // Neither Close() nor Frame() runs here: destruction alone has to drop the entry, from 1 to 0.
  delete second;
  EXPECT_EQ(history()->QueueSize(), 0);
}

TEST_F(BackHistoryTest, NonClosablePopupHidesTapOutsideAndDisablesCloseButtons) {
  InfoPopup* popup = Open(false);
  ASSERT_FALSE(popup->CloseBtns().isEmpty());
  // Buttons with HideOnDisable() vanish when closing is not allowed; the others stay on screen but
  // cannot be pressed.
  for (ui::PopupCloseButton* close : popup->CloseBtns()) {
    if (close->HideOnDisable()) {
      EXPECT_FALSE(close->Btn()->isVisible());
    } else {
      EXPECT_FALSE(close->Btn()->isEnabled());
    }
  }
  popup->SetAsClosable();
  for (ui::PopupCloseButton* close : popup->CloseBtns()) {
    EXPECT_TRUE(close->Btn()->isVisible());
    EXPECT_TRUE(close->Btn()->isEnabled());
  }
}

TEST_F(BackHistoryTest, TapOutsideClosesWithTheOutsideSoundAndRunsCloseActionsOnce) {
  InfoPopup* popup = Open(true);
  int closes = 0;
  popup->AddActionsOnClose([&] { ++closes; });
  QQuickItem* outside = nullptr;
  for (ui::PopupCloseButton* close : popup->CloseBtns()) {
    if (close->HideOnDisable()) outside = close->Btn();
  }
  ASSERT_NE(outside, nullptr);
  Click(outside);
  popup->Close();  // a second close (e.g. the back key in the same frame) runs nothing again
  EXPECT_EQ(closes, 1);
  // Two closes but one sound: it belongs to the tap, and the direct Close() adds none.
  ASSERT_EQ(sounds_.size(), 1u);
  EXPECT_EQ(sounds_[0], ui::UiSound::ClosePanelOutside);
}

TEST_F(BackHistoryTest, ConfirmPopupRunsOnlyTheChosenAction) {
  for (bool confirm : {false, true}) {
    auto* popup = layer_->CreateAs<ui::ConfirmPopup>(ui::PopupLayer::TemplateUrl("ConfirmPopupTemplate.qml"));
    ASSERT_NE(popup, nullptr);
    int cancelled = 0, confirmed = 0;
    popup->Setup(
        "?", [&] { ++cancelled; }, [&] { ++confirmed; });
    // Holds in the second round only because the first one left the queue empty.
    EXPECT_EQ(history()->QueueSize(), 1);
    Click(confirm ? popup->ConfirmBtn() : popup->CancelBtn());
    EXPECT_EQ(cancelled, confirm ? 0 : 1);
    EXPECT_EQ(confirmed, confirm ? 1 : 0);
    Frame();
    EXPECT_EQ(history()->QueueSize(), 0);
  }
}

}  // namespace
}  // namespace dana::test
