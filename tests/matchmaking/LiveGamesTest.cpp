// The menu's list of live matches: the rows it pools and the notice it shows as the main hub
// reports games added, updated and removed, what a row shows, "WatchingLiveGames" while the
// list is shown, and the controller's requests with their refusals.
#include <gtest/gtest.h>

#include <QPointer>
#include <chrono>

#include "MatchmakeFixture.h"
#include "matchmaking/MenuLiveGameItem.h"
#include "matchmaking/MenuLiveGameView.h"
#include "matchmaking/MenuLiveMatchController.h"
#include "ui/ClickSFX.h"
#include "ui/PopupLayer.h"

namespace dana::matchmaking {
namespace {

using rest::ResultCode;

// Builds a game with one player per seat number, in the order given, so a test can hand over seats
// unsorted. Seat 3 becomes a player with Id 103, avatar "3" and the name "seat3"; an empty list
// gives a game without players.
LiveGame Game(const std::string& id, std::vector<std::int32_t> seats = {1, 2, 3, 4},
              std::int32_t viewers = 0) {
  LiveGame game;
  game.GameId = id;
  game.ViewerCount = viewers;
  // The system clock's time since the epoch is wrapped as a local time, so the clock reads as UTC
  // and agrees with the offset of zero passed beside it. The floor cuts it to the tick length
  // DateTime stores.
  game.StartDate = wire::DateTime::FromClock(
      std::chrono::floor<wire::DateTime::Ticks>(std::chrono::local_time<std::chrono::system_clock::duration>(
          std::chrono::system_clock::now().time_since_epoch())),
      std::chrono::minutes(0));
  for (std::int32_t seat : seats) {
    LivePlayerModel player;
    player.Id = 100 + seat;
    player.Seat = seat;
    player.Avatar = std::to_string(seat);
    player.DisplayName = "seat" + std::to_string(seat);
    game.Players.push_back(player);
  }
  return game;
}

LiveGamesModel List(std::vector<LiveGame> games) {
  LiveGamesModel model;
  model.LiveGames = std::move(games);
  return model;
}

// Tests raise events on the fixture's hub and read the result back through the view's rows. The
// helpers look at visible rows, because a row whose game was removed stays in AllItems() as a
// hidden one.
class LiveGamesTest : public test::MatchmakeFixture {
 protected:
  // A list popup on the window's layer, as the controller makes it.
  MenuLiveGameView* NewView() {
    auto* view = ui::PopupLayer::Current()->CreateAs<MenuLiveGameView>(
        ui::PopupLayer::TemplateUrl(QStringLiteral("MenuLiveGameViewTemplate.qml")));
    // A failure here does not stop the caller, so each test that goes on to use the view asserts
    // the pointer again.
    EXPECT_NE(view, nullptr);
    return view;
  }

  // Keeps the order of AllItems() and leaves out hidden rows and cleared handles. The pointers
  // stay good after a removal, since a removed game's row is pooled and not deleted.
  static std::vector<MenuLiveGameItem*> Shown(const MenuLiveGameView& view) {
    std::vector<MenuLiveGameItem*> shown;
    for (const auto& item : view.AllItems()) {
      if (item && item->isVisible()) shown.push_back(item.data());
    }
    return shown;
  }
  static std::vector<std::string> ShownIds(const MenuLiveGameView& view) {
    std::vector<std::string> ids;
    for (MenuLiveGameItem* item : Shown(view))
      ids.push_back(item->Model() ? item->Model()->GameId : "<none>");
    return ids;
  }
  static bool NoticeShown(const MenuLiveGameView& view) { return view.NoLiveObj()->isVisible(); }
  // Finds the visible row filled with this game, or null when there is none; a pooled row is not
  // found even if it showed the game before.
  static MenuLiveGameItem* RowOf(const MenuLiveGameView& view, const std::string& id) {
    for (MenuLiveGameItem* item : Shown(view)) {
      if (item->Model() && item->Model()->GameId == id) return item;
    }
    return nullptr;
  }
  // Raises the button's own "clicked" signal by name, so whatever is connected to it runs without
  // a mouse event. The assertion leaves just this helper; the calling test carries on after a
  // failure.
  static void ClickWatch(MenuLiveGameItem& row) {
    ASSERT_NE(row.RequestWatchButton(), nullptr);
    QMetaObject::invokeMethod(row.RequestWatchButton(), "clicked");
  }
};

// The notice has to follow the visible rows and not the number of rows made: at the end two rows
// still exist, both pooled, and the notice shows again.
TEST_F(LiveGamesTest, AnEmptyListShowsTheNoticeUntilAGameIsAddedAndAgainWhenTheLastIsRemoved) {
  MenuLiveGameView* view = NewView();
  ASSERT_TRUE(view);
  view->GetLiveGames(List({}));
  EXPECT_TRUE(NoticeShown(*view));
  EXPECT_TRUE(view->AllItems().empty());

  hub.liveGameAddedOrUpdated(Game("a"));
  EXPECT_FALSE(NoticeShown(*view));
  EXPECT_EQ(ShownIds(*view), std::vector<std::string>{"a"});

  // With "b" added first, removing "a" takes the list from two rows to one, which must not bring
  // the notice back yet.
  hub.liveGameAddedOrUpdated(Game("b"));
  hub.liveGameRemoved("a");
  EXPECT_FALSE(NoticeShown(*view)) << "one row still shows";
  hub.liveGameRemoved("b");
  EXPECT_TRUE(NoticeShown(*view));
  EXPECT_TRUE(Shown(*view).empty());
  EXPECT_EQ(view->InactiveItems().size(), 2u);
}

TEST_F(LiveGamesTest, AFirstListWithGamesHidesTheNoticeAndShowsThemInTheServersOrder) {
  MenuLiveGameView* view = NewView();
  ASSERT_TRUE(view);
  // The ids are out of alphabetical order on purpose: a view that sorted them would give a, b, c
  // and fail.
  view->GetLiveGames(List({Game("c"), Game("a"), Game("b")}));
  EXPECT_FALSE(NoticeShown(*view));
  EXPECT_EQ(ShownIds(*view), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_TRUE(view->InactiveItems().empty());
}

// Follows three rows by address through update, removal, return and a whole new list. The count of
// three must hold throughout, since a row that was made anew would raise it or change an address.
TEST_F(LiveGamesTest, RowsArePooledNeverDestroyedAndAPoolHoldsARowOnce) {
  MenuLiveGameView* view = NewView();
  ASSERT_TRUE(view);
  view->GetLiveGames(List({Game("a"), Game("b"), Game("c")}));
  ASSERT_EQ(view->AllItems().size(), 3u);
  // Addresses in the order of making, so made[0] belongs to "a", made[1] to "b" and made[2] to
  // "c".
  std::vector<MenuLiveGameItem*> made;
  for (const auto& item : view->AllItems()) made.push_back(item.data());

  // An update refills the game's own row.
  MenuLiveGameItem* rowOfB = RowOf(*view, "b");
  // Both the seats and the viewer count differ from the first fill, so the "7" can come only from
  // the update.
  hub.liveGameAddedOrUpdated(Game("b", {1, 2}, 7));
  EXPECT_EQ(RowOf(*view, "b"), rowOfB);
  EXPECT_EQ(rowOfB->ViewerCount(), "7");
  EXPECT_EQ(view->AllItems().size(), 3u);

  // Removing twice changes nothing the second time; an unknown game is ignored.
  hub.liveGameRemoved("b");
  // Copied by value before the second removal; a row pooled twice would make the later comparison
  // unequal. A row listed twice could be handed to two games at once.
  const auto pooled = view->InactiveItems();
  hub.liveGameRemoved("b");
  hub.liveGameRemoved("never-listed");
  EXPECT_EQ(view->InactiveItems(), pooled);
  ASSERT_EQ(pooled.size(), 1u);
  EXPECT_EQ(pooled[0].data(), rowOfB);
  EXPECT_FALSE(rowOfB->isVisible());
  // The pooled row has let go of its game, which is what keeps a late click on it from asking for
  // "b".
  EXPECT_FALSE(rowOfB->HasModel());
  EXPECT_EQ(ShownIds(*view), (std::vector<std::string>{"a", "c"}));

  // The removed game comes back like a new one, in the pooled row.
  hub.liveGameAddedOrUpdated(Game("b"));
  // "b" was the one pooled row, so it has to be taken before any new row is made, which leaves the
  // pool empty and the total at three.
  EXPECT_EQ(RowOf(*view, "b"), rowOfB);
  EXPECT_TRUE(view->InactiveItems().empty());
  EXPECT_EQ(view->AllItems().size(), 3u);

  // A new list pools every row first and takes them again in order.
  view->GetLiveGames(List({Game("d")}));
  EXPECT_EQ(ShownIds(*view), std::vector<std::string>{"d"});
  ASSERT_EQ(view->AllItems().size(), 3u);
  // Three rows went into the pool and the single game took one out, which leaves two.
  EXPECT_EQ(view->InactiveItems().size(), 2u);
  for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(view->AllItems()[i].data(), made[i]);
  // The first row made is taken first, so "d" sits where "a" was. Taking rows from the other end
  // would put the game in made[2].
  EXPECT_EQ(RowOf(*view, "d"), made[0]);
}

// Runs the whole way from click to match check: the row's click reaches JoinAsViewer with its game
// id, and an Ok answer makes the scene's ReturnToMatchController ask for the running game.
TEST_F(LiveGamesTest, RowsOfTheFirstListAndRowsAddedByEventsBothAskToWatch) {
  OpenAnew("Menu");  // its ReturnToMatchController takes the viewer into the match
  MenuLiveMatchController controller;
  controller.RequestLiveGames();
  ASSERT_EQ(games.liveRequests, 1);
  games.AnswerLive(ResultCode::Ok, List({Game("first")}));
  MenuLiveGameView* view = controller.LastView();
  ASSERT_TRUE(view);

  hub.liveGameAddedOrUpdated(Game("added"));
  // The row added by an event is clicked first and the one from the list second, so both ways of
  // making a row are shown to connect the click.
  for (const char* id : {"added", "first"}) {
    MenuLiveGameItem* row = RowOf(*view, id);
    ASSERT_TRUE(row) << id;
    ClickWatch(*row);
    ASSERT_EQ(games.joined.back(), id);
    // Answered before the next turn of the loop, because the controller ignores a second join
    // while one is open.
    games.AnswerJoin(ResultCode::Ok);
  }
  EXPECT_EQ(games.joined.size(), 2u);
  // Both joins succeed, yet GetGame is counted once: its first answer is never given, so the check
  // is still open when the second join asks for it.
  EXPECT_EQ(games.gameRequests, 1) << "the second check waits for the first one's answer";
}

// The row pointer is kept beyond the removal, which is valid because the row lives on in the pool.
TEST_F(LiveGamesTest, AClickOnARowWhoseGameWasRemovedDoesNothing) {
  MenuLiveGameView* view = NewView();
  ASSERT_TRUE(view);
  std::vector<std::string> asked;
  view->OnRequestWatchLive = [&](const std::string& id) { asked.push_back(id); };
  view->GetLiveGames(List({Game("a")}));
  MenuLiveGameItem* row = RowOf(*view, "a");
  ASSERT_TRUE(row);
  hub.liveGameRemoved("a");
  ClickWatch(*row);
  // Calls the handler directly as well, so the refusal is tested in the row itself and not just in
  // its button.
  row->RequestClicked();
  EXPECT_TRUE(asked.empty());

  // The pooled row is filled with "z", so the same button must now ask for "z", once, and not for
  // the "a" it showed before.
  hub.liveGameAddedOrUpdated(Game("z"));
  ClickWatch(*row);
  EXPECT_EQ(asked, std::vector<std::string>{"z"});
}

// In the six cases the expected constraint equals the player count modulo four: 2 gives 2, 3 gives
// 3, 6 gives 2, while 0, 4 and 8 give 0. The height is 300 except for eight players, where it is
// 450.
TEST_F(LiveGamesTest, TheRowsHeightAndGridCountFollowThePlayerCount) {
  MenuLiveGameView* view = NewView();
  ASSERT_TRUE(view);
  const struct {
    std::vector<std::int32_t> seats;
    int constraint;
    qreal height;
  } cases[] = {
      {{1, 2}, 2, 300},       {{1, 2, 3}, 3, 300},
      {{1, 2, 3, 4}, 0, 300}, {{1, 2, 3, 4, 5, 6, 7, 8}, 0, 450},
      {{}, 0, 300},           {{1, 2, 3, 4, 5, 6}, 2, 300},
  };
  // One row refilled again and again: a tall row gets short again.
  for (const auto& c : cases) {
    // The id stays "g", so each case lands in the same row; the size check that follows would
    // catch a second one. No list was fetched here, as an event alone is enough to make a row.
    hub.liveGameAddedOrUpdated(Game("g", c.seats));
    ASSERT_EQ(view->AllItems().size(), 1u);
    MenuLiveGameItem* row = view->AllItems()[0];
    EXPECT_EQ(row->ConstraintCount(), c.constraint) << c.seats.size() << " players";
    // The empty game comes right after the eight players, so its 300 shows that the 450 does not
    // stick.
    EXPECT_EQ(row->height(), c.height) << c.seats.size() << " players";
    EXPECT_EQ(row->ShownSlotsInLayoutOrder().size(), static_cast<qsizetype>(c.seats.size()));
  }
}

// Two orders are kept apart: the model is sorted by rising seat, while the layout runs from the
// highest seat down. Seats arrive shuffled so that neither order can come from the input.
TEST_F(LiveGamesTest, PlayersAreSortedBySeatAndTheHighestSeatIsLaidOutFirst) {
  MenuLiveGameView* view = NewView();
  ASSERT_TRUE(view);
  hub.liveGameAddedOrUpdated(Game("g", {3, 8, 1, 6, 2, 7, 5, 4}, 12));
  MenuLiveGameItem* row = RowOf(*view, "g");
  ASSERT_TRUE(row);
  std::vector<std::int32_t> modelSeats;
  for (const auto& p : row->Model()->Players) modelSeats.push_back(p.Seat);
  EXPECT_EQ(modelSeats, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));

  // Compares the visible slots' names in layout order; the text in `when` tells which fill failed.
  const auto expectLayout = [&](std::vector<std::string> names, const char* when) {
    std::vector<std::string> laidOut;
    for (MenuLivePlayerSlot* slot : row->ShownSlotsInLayoutOrder())
      laidOut.push_back(slot->DisplayName().toStdString());
    EXPECT_EQ(laidOut, names) << when;
  };
  expectLayout({"seat8", "seat7", "seat6", "seat5", "seat4", "seat3", "seat2", "seat1"}, "eight players");
  // The slot array itself still follows the rising seats, so slot 0 holds seat 1 although it is
  // laid out last.
  EXPECT_EQ(row->Players()[0]->AvatarId(), "1");

  // Refilled with fewer players: the other slots hide and the order starts afresh.
  hub.liveGameAddedOrUpdated(Game("g", {2, 1}));
  expectLayout({"seat2", "seat1"}, "two players");
  // The second game has the default of no viewers, so the 12 of the first fill must be replaced.
  EXPECT_EQ(row->ViewerCount(), "0");
}

// The row must work from the instant, which is the clock less its offset, and not from the clock
// alone. The two expected texts mean "moments ago" and "3 hours ago".
TEST_F(LiveGamesTest, TheStartDateReadsAsTimeElapsedWhateverOffsetTheServerWrote) {
  MenuLiveGameView* view = NewView();
  ASSERT_TRUE(view);
  LiveGame game = Game("g");
  EXPECT_EQ(game.StartDate.offset, std::chrono::minutes(0));
  hub.liveGameAddedOrUpdated(game);
  EXPECT_EQ(RowOf(*view, "g")->StartDate(), QStringLiteral("لحظاتی پیش"));

  // Three hours ago, written as Tehran's clock time.
  game.StartDate.clock += std::chrono::minutes(210) - std::chrono::hours(3);
  // The clock was moved by 210 - 180 = 30 minutes, so it reads half an hour ahead of UTC. Taking
  // off the offset of 210 gives 180 minutes ago; ignoring it would put the start in the future.
  game.StartDate.offset = std::chrono::minutes(210);
  hub.liveGameAddedOrUpdated(game);
  EXPECT_EQ(RowOf(*view, "g")->StartDate(), QStringLiteral("3 ساعت پیش"));
}

// hub.watching logs each value sent in order, so a repeated or missing call shows up as well as a
// wrong one.
TEST_F(LiveGamesTest, TheServerIsToldToSendTheEventsOnlyWhileTheListIsShown) {
  MenuLiveGameView* view = NewView();
  ASSERT_TRUE(view);
  EXPECT_EQ(hub.watching, std::vector<bool>{true});
  EXPECT_EQ(hub.liveGameAddedOrUpdated.SubscriberCount(), 1u);
  // Hiding sends false and showing sends true again; the view exists all along, so the calls
  // follow visibility and not lifetime.
  view->setVisible(false);
  view->setVisible(true);
  EXPECT_EQ(hub.watching, (std::vector<bool>{true, false, true}));

  // Closing hides it; destroying it afterwards sends nothing more and stops the events.
  QPointer<MenuLiveGameView> closing = view;
  // The view is destroyed as a result, which leaves `view` dangling; from here on only the
  // QPointer, which turns null by itself, may be read.
  view->Close();
  RunFor(0.1);
  EXPECT_TRUE(closing.isNull());
  // A single false was added: the hiding sent it, and the destruction of an already hidden view
  // must not send another.
  EXPECT_EQ(hub.watching, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(hub.liveGameAddedOrUpdated.SubscriberCount(), 0u);
  EXPECT_EQ(hub.liveGameRemoved.SubscriberCount(), 0u);
  // Raised with no subscriber left; a subscription that outlived the view would call into a
  // deleted object here.
  hub.liveGameAddedOrUpdated(Game("late"));

  // Destroyed while shown (its scene went).
  hub.watching.clear();
  // Deleted without being closed first, so the destruction itself has to send the false that
  // follows the true from its creation.
  delete NewView();
  EXPECT_EQ(hub.watching, (std::vector<bool>{true, false}));
}

// A refused list request leaves no view behind, while a refused join leaves the open view and its
// rows as they were, so the player can pick another match.
TEST_F(LiveGamesTest, RefusalsShowTheServersMessageAndAJoinRefusalKeepsTheList) {
  OpenAnew("Menu");
  MenuLiveMatchController controller;

  // The list: a refusal opens no list; the pipeline shows a general error itself.
  const struct {
    ResultCode code;
    std::optional<std::string> message;
    bool popup;
  } listCases[] = {
      {ResultCode::NotFound, "فهرست در دسترس نیست", true},
      {ResultCode::GeneralError, "خطای کلی", false},
      {ResultCode::NotFound, std::nullopt, false},
  };
  // The controller is the same in each pass, so a refusal must also free it for the next request:
  // if it stayed busy, the next pass would count 0 requests instead of 1.
  for (const auto& c : listCases) {
    shell.popups.clear();
    controller.RequestLiveGames();
    controller.RequestLiveGames();
    EXPECT_EQ(games.liveRequests, 1) << "one request at a time";
    games.liveRequests = 0;
    // Games are sent along with the refusal, so the controller has to go by the code and not by
    // whether there is data.
    games.AnswerLive(c.code, List({Game("a")}), c.message);
    EXPECT_EQ(controller.LastView(), nullptr);
    ASSERT_EQ(shell.popups.size(), c.popup ? 1u : 0u);
    // The case without a message expects no popup, so the optional is read only where it holds a
    // text.
    if (c.popup) EXPECT_EQ(shell.popups[0].text.toStdString(), *c.message);
  }

  controller.RequestLiveGames();
  games.AnswerLive(ResultCode::Ok, List({Game("a"), Game("b")}));
  MenuLiveGameView* view = controller.LastView();
  ASSERT_TRUE(view);
  // No new list is fetched between the two codes: the second pass clicks in the view that survived
  // the first refusal.
  for (const ResultCode code : {ResultCode::NotFound, ResultCode::TheUserAlreadyIsInGame}) {
    shell.popups.clear();
    ClickWatch(*RowOf(*view, "a"));
    // Clicked while the join for "a" is unanswered, so "b" must not reach the service.
    ClickWatch(*RowOf(*view, "b"));
    EXPECT_EQ(games.joined, std::vector<std::string>{"a"}) << "one join at a time";
    games.joined.clear();
    games.AnswerJoin(code, "این مسابقه تمام شده است");
    ASSERT_EQ(shell.popups.size(), 1u);
    EXPECT_EQ(shell.popups[0].text, QStringLiteral("این مسابقه تمام شده است"));
    // A refused join must not go on to ask for the running game.
    EXPECT_EQ(games.gameRequests, 0);
    EXPECT_EQ(controller.LastView(), view);
    EXPECT_EQ(ShownIds(*view), (std::vector<std::string>{"a", "b"}));
  }
}

TEST_F(LiveGamesTest, TheMenuButtonAsksForTheListWithItsOwnSoundOnly) {
  // The aliases make objects known inside the QML by id readable from C++ through property(). The
  // scene is registered before it is opened, because opening uses the address held at that moment.
  Scene("Menu",
        "import QtQuick\nimport Dana\nItem {\n"
        "  property alias live: live\n  property alias button: button\n  property alias other: other\n"
        "  ReturnToMatchController {}\n"
        "  MenuRoundButton { id: other }\n"
        "  MenuRoundButton { id: button; clickSound: false }\n"
        "  MenuLiveMatchController { id: live; getLiveGamesButton: button }\n}\n");
  OpenAnew("Menu");
  QObject* scene = loader()->ActiveScene();
  ASSERT_TRUE(scene);
  auto* button = scene->property("button").value<QObject*>();
  auto* other = scene->property("other").value<QObject*>();
  ASSERT_TRUE(button && other);
  // The click sound of a round button, left out where the press sound plays instead.
  const auto hooked = [](QObject* target) {
    // The search starts at the button's parent and goes down through its descendants, so a hook is
    // found whether it sits beside the button or inside it. It counts only when attached to this
    // very button.
    for (auto* hook : target->parent()->findChildren<ui::ClickSFX*>()) {
      if (hook->button() == target && hook->IsAttached()) return true;
    }
    return false;
  };
  // The control case: without it, a search that found no hooks at all would let the next line
  // pass.
  EXPECT_TRUE(hooked(other));
  EXPECT_FALSE(hooked(button));
  QMetaObject::invokeMethod(button, "clicked");
  EXPECT_EQ(games.liveRequests, 1);
  // An Ok answer with no games still opens the list, which then shows its notice.
  games.AnswerLive(ResultCode::Ok, List({}));
  auto* live = scene->property("live").value<MenuLiveMatchController*>();
  ASSERT_TRUE(live && live->LastView());
  EXPECT_TRUE(NoticeShown(*live->LastView()));
}

}  // namespace
}  // namespace dana::matchmaking
