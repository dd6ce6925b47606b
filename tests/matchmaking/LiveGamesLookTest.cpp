// The live-games list drawn at phone size: empty, with short rows, and with a tall row of eight
// players. Pictures go to DANA_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <chrono>

#include "MatchmakeFixture.h"
#include "Snapshot.h"
#include "matchmaking/MenuLiveGameItem.h"
#include "matchmaking/MenuLiveGameView.h"
#include "ui/PopupLayer.h"

namespace dana::matchmaking {
namespace {

// Makes a match that began the given number of minutes ago, with as many players as asked. Id and
// seat are the same number.
LiveGame Match(const std::string& id, int players, int viewers, std::chrono::minutes ago) {
  static const char* const kNames[] = {"مریم", "علیرضا", "سارا", "امیرحسین کاظمی‌زاده",
                                       "پویا", "نگار",   "رضا",  "هستی"};
  LiveGame game;
  game.GameId = id;
  game.ViewerCount = viewers;
  // The time since the epoch is UTC. It is relabelled as local time and paired below with an
  // offset of zero minutes, so both describe the same instant; the floor cuts it to the units
  // DateTime stores.
  const auto now =
      std::chrono::floor<wire::DateTime::Ticks>(std::chrono::local_time<std::chrono::system_clock::duration>(
          std::chrono::system_clock::now().time_since_epoch()));
  game.StartDate = wire::DateTime::FromClock(now - ago, std::chrono::minutes(0));
  for (int i = players; i >= 1; --i) {  // the server's order is not the seat order
    LivePlayerModel player;
    player.Id = i;
    player.Seat = i;
    player.Avatar = std::to_string(i * 3);
    // Tied to the seat and not to the position in the list: seat 1 gets the first name although it
    // is added last. A ninth player would start the names again.
    player.DisplayName = kNames[(i - 1) % 8];
    game.Players.push_back(player);
  }
  return game;
}

class LiveGamesLookTest : public test::MatchmakeFixture {};

TEST_F(LiveGamesLookTest, TheListLooksFinishedEmptyWithShortRowsAndWithATallRow) {
  const struct {
    // Also the name the picture is kept under, so it has to differ between cases.
    const char* name;
    std::vector<LiveGame> games;
  } cases[] = {
      {"live-games-empty", {}},
      {"live-games-2-and-4",
       {Match("a", 2, 3, std::chrono::minutes(0)), Match("b", 4, 15, std::chrono::minutes(7))}},
      {"live-games-8",
       {Match("c", 8, 128, std::chrono::minutes(75)), Match("d", 4, 0, std::chrono::minutes(2))}},
  };
  for (const auto& c : cases) {
    // A new snapshot for each case, so no rows or popups are left over from the one before.
    test::Snapshot snapshot(*qml_);
    QString error;
    // The alias makes the layer a property of the root, which is how the code below reaches it.
    QQuickItem* root = snapshot.Show(
        "import QtQuick\nimport Dana\nRectangle {\n  color: Theme.background\n"
        "  property alias popups: popups\n  PopupLayer { id: popups; anchors.fill: parent }\n}\n",
        &error);
    ASSERT_TRUE(root) << error.toStdString();
    auto* layer = root->property("popups").value<ui::PopupLayer*>();
    // Popups must open in this case's layer and not in one from an earlier pass.
    ASSERT_EQ(ui::PopupLayer::Current(), layer);
    auto* view =
        layer->CreateAs<MenuLiveGameView>(ui::PopupLayer::TemplateUrl("MenuLiveGameViewTemplate.qml"));
    ASSERT_TRUE(view);
    LiveGamesModel model;
    model.LiveGames = c.games;
    // Despite its name this hands the list to the view, which builds its rows from it.
    view->GetLiveGames(model);
    const QImage image = snapshot.Grab(600);
    test::Snapshot::Keep(image, c.name);
    // The checks below use 405 and 720 as the scene's edges, so they mean something only if the
    // picture has this size.
    ASSERT_EQ(image.size(), QSize(405, 720)) << c.name;

    if (c.games.empty()) {
      EXPECT_TRUE(view->NoLiveObj()->isVisible());
      // An empty list has no first row, so the checks on AllItems()[0] have to be skipped.
      continue;
    }
    // Rows lie inside the card, side by side with its edges, and the first one is drawn.
    MenuLiveGameItem* first = view->AllItems()[0];
    const QRectF box = first->mapRectToScene(QRectF(0, 0, first->width(), first->height()));
    EXPECT_GE(box.left(), 0) << c.name;
    EXPECT_LE(box.right(), 405) << c.name;
    EXPECT_GT(box.width(), 300) << c.name;
    // A tall row can reach past the bottom of the picture, so the part to be sampled is cut to the
    // picture first.
    const QRect visible = box.toRect().intersected(QRect(0, 0, 405, 720));
    EXPECT_GT(test::Snapshot::DistinctColours(image, visible), 40) << c.name;  // avatars and texts
    // Every shown slot lies inside its row.
    for (MenuLivePlayerSlot* slot : first->ShownSlotsInLayoutOrder()) {
      // Slots may be nested deeper in the row, so their corners are converted to the row's
      // coordinates before they are compared with its size.
      const QRectF s = slot->mapRectToItem(first, QRectF(0, 0, slot->width(), slot->height()));
      EXPECT_GE(s.left(), 0) << c.name;
      EXPECT_LE(s.right(), first->width()) << c.name;
      EXPECT_LE(s.bottom(), first->height()) << c.name;
    }
  }
}

}  // namespace
}  // namespace dana::matchmaking
