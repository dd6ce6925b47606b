// The real match scene in an offscreen phone-sized window: taps on its QML buttons reach the
// controller, and a picture of the board is written for each phase (to $DANA_MATCH_SHOTS, or
// /tmp/match-shots) so the layout can be looked at.

#include <gtest/gtest.h>

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "MatchTestSupport.h"
#include "app/AppQml.h"
#include "app/AppServices.h"

namespace dana::match::test {
namespace {

// Loads the real QML scene into a window and drives it with the fixture's scripted hub, so that
// bindings, layout and taps are tested together with the controller. SetUp() builds services,
// engine, window and scene in that order, then attaches the hub to the controller the scene
// created. Tests push phases, let both clocks run with Settle(), save pictures with Shot() and
// click items found by object name. The pictures are checked for their size alone; their content
// is for people to look at.
class MatchBoardTest : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    app::CreateServices(nullptr);
    qml_ = std::make_unique<QQmlEngine>();
    app::PrepareQmlEngine(*qml_);
    window_ = std::make_unique<QQuickWindow>();
    window_->resize(405, 720);
    window_->setColor(Qt::white);
    QQmlComponent component(qml_.get());
    component.setData(
        "import QtQuick\nimport Dana\n"
        "Item { width: 405; height: 720; LayoutMirroring.enabled: true; LayoutMirroring.childrenInherit: "
        "true\n"
        "  MatchScene { anchors.fill: parent } }",
        QUrl("qrc:/tests/MatchRoot.qml"));
    root_ = qobject_cast<QQuickItem*>(component.create());
    ASSERT_NE(root_, nullptr) << component.errorString().toStdString();
    // Puts the scene into the window for drawing and input. This sets the visual parent and not
    // the owner, so TearDown() has to delete the root itself.
    root_->setParentItem(window_->contentItem());
    window_->show();
    board_ = GameManager::Current();
    // The controller comes into being with the scene, so it cannot be fetched before the component
    // is created.
    ASSERT_NE(board_, nullptr);
    board_->Attach(hub);
    shots_ = qEnvironmentVariable("DANA_MATCH_SHOTS", "/tmp/match-shots");
    QDir().mkpath(shots_);
  }
  void TearDown() override {
    // Takes things down in the reverse order of SetUp(): the scene goes while its window, its
    // engine and the services it may use still exist.
    delete root_;
    window_.reset();
    qml_.reset();
    app::DestroyServices();
    MatchFixture::TearDown();
  }
  // Frames of the match clock and of Qt's own animations.
  void Settle(double seconds) {
    // Moves the match clock by one frame at a time and lets Qt handle its events in between. Qt's
    // own animations follow real time, hence the longer wait at the end.
    for (double t = 0; t < seconds; t += kFrame) {
      clock.Tick(kFrame);
      QTest::qWait(2);
    }
    QTest::qWait(300);
  }
  void Shot(const QString& name) {
    Settle(0.2);
    const QImage image = window_->grabWindow();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(405, 720));
    image.save(shots_ + "/" + name + ".png");
  }
  // The first visible item of that name, in the visual tree.
  static QQuickItem* FindIn(QQuickItem* item, const QString& objectName) {
    // A hidden item ends the search of its whole branch, so a button in a hidden panel is not
    // found.
    if (!item->isVisible()) return nullptr;
    if (item->objectName() == objectName) return item;
    for (QQuickItem* child : item->childItems()) {
      if (QQuickItem* found = FindIn(child, objectName)) return found;
    }
    return nullptr;
  }
  QQuickItem* Find(const QString& objectName) const { return FindIn(root_, objectName); }
  void Tap(QQuickItem* item) {
    ASSERT_NE(item, nullptr);
    // The click needs a point in the window, so the item's centre is mapped out of its own
    // coordinates, whatever its parents' positions.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre.toPoint());
  }

  std::unique_ptr<QQmlEngine> qml_;
  std::unique_ptr<QQuickWindow> window_;
  QQuickItem* root_ = nullptr;
  GameManager* board_ = nullptr;
  QString shots_;
};

TEST_F(MatchBoardTest, EveryPhaseOnThePhoneSizedBoardAndTapsOnTheRealButtons) {
  Settle(1.0);  // the opening
  Update(TurnDirection(2, Direction::Clockwise));
  Shot("1-turn-direction");
  Update(TurnStart(2));
  Shot("2-turn-start");
  Update(TurnStart(1));

  // Off turn: a tap on a category is refused and sends nothing.
  Update(Categories(1, {1, 2, 4, 5, 6}, {{10, 2}}));
  Settle(0.3);
  // Several buttons may bear this name; the first visible one is tapped, and which category that
  // is does not matter here.
  Tap(Find("categoryTap"));
  EXPECT_TRUE(hub.calls.empty());
  EXPECT_EQ(notices.size(), 1u);
  Shot("3-categories-opponent");

  Update(SelectedCategory(1, 2));
  Update(AnswerResult(1, 0, 0));
  Update(TurnStart(2));
  Update(Categories(2, {1, 2, 4, 5, 6}));
  hub.OnCategoryMarked(20, 5);
  Settle(0.3);
  Tap(Find("categoryTap"));
  ASSERT_EQ(hub.calls.size(), 1u);
  // Tests the start of the call alone, as the category number depends on which button was found
  // first.
  EXPECT_EQ(hub.calls[0].rfind("MarkCategory(", 0), 0u);
  Shot("4-categories-mine");
  Update(SelectedCategory(2, 5));
  Shot("5-selected-category");

  Update(AskQuestion(2, 14));
  hub.OnViewerCountChanged(3);
  hub.OnChoiceMarkedAsAnswer(20, 1);
  Shot("6-question-mine");
  hub.OnTwoChoicesRemoved({2, 3});
  hub.OnExtraTimeAdded(30);
  Shot("7-question-powerups-used");
  Update(AnswerResult(2, 1, 0));
  Shot("8-answer-result-wrong");
  Update(AskQuestion(3, 9));
  Shot("9-question-opponent");
  Update(AnswerResult(3, 0, 0));
  Shot("10-answer-result-right");

  GameResultModel result;
  result.Teams = {
      TeamModel{1, {{"4", 0, "سارا", 8, 10}}, 40, 2}, TeamModel{2, {{"9", 120, "علی", 35, 20}}, 60, 1},
      TeamModel{3, {{"14", 0, "مریم", 4, 30}}, 20, 3}, TeamModel{4, {{"18", 0, "رضا", -5, 40}}, 10, 4}};
  hub.OnGameResulted(result);
  // Gives the results time to appear before the picture and the tap on their button.
  Settle(2.2);
  Shot("11-results");
  Tap(Find("returnToMenuBtn"));
  EXPECT_EQ(restarts, 1);
}

// Repeats the board with two players on each side, to see how team mates are seated.
class EightPlayerBoardTest : public MatchBoardTest {
 protected:
  void SetUp() override {
    players.clear();
    const char* names[] = {"سارا", "نیما", "علی", "نگار", "مریم", "کاوه", "رضا", "لیلا"};
    // Pairs the players by side: i = 2 and 3 give users 20 and 21 on side 2, and i = 7 gives user
    // 41 on side 4.
    for (int i = 0; i < 8; ++i) players.push_back(Player(10 * (i / 2 + 1) + i % 2, i / 2 + 1, names[i]));
    me = 20;
    matchKind = 2;
    // Comes last, because it builds the scene from the players, the user and the match kind set
    // above.
    MatchBoardTest::SetUp();
  }
};

TEST_F(EightPlayerBoardTest, TeamMatesShareASeat) {
  Settle(1.0);
  Update(TurnStart(2));
  Update(AskQuestion(2, 12, {}, {{20, 1}, {21, 3}}));
  Shot("12-eight-players-question");
  std::vector<int> seats;
  for (PlayerItem* p : board_->View()->PlayerItems()) seats.push_back(p->Seat());
  // Eight players fill four seats: a seat belongs to a side, so each two neighbours in the list
  // share a number.
  EXPECT_EQ(seats, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3}));
}

}  // namespace
}  // namespace dana::match::test
