// Every endpoint of the twelve area services, through the real pipeline and the loopback
// fixture: method, path and query, body text (member order), public flag, log line and the
// decoding of the model.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "HttpFixtureServer.h"
#include "RestTestSupport.h"
#include "account/AuthenticationService.h"
#include "account/CryptographyService.h"
#include "app/AppInfo.h"
#include "app/StartupService.h"
#include "engine/Task.h"
#include "leaderboards/LeaderboardService.h"
#include "match/GameService.h"
#include "matchmaking/MatchmakeService.h"
#include "rest/ServiceHandler.h"
#include "social/ChatService.h"
#include "social/UserProfileService.h"
#include "ui/LegalService.h"
#include "ui/NewsService.h"
#include "ui/SettingsService.h"
#include "ui/SupportService.h"
#include "wallet/ShopService.h"

namespace dana::rest {
namespace {

using test::FixtureReply;
using wire::LogLevel;

// What a case's call reports: the result code and whether the model decoded as expected.
using Done = std::function<void(ResultCode, bool)>;

// The check looks at the data of a successful result only; one that throws (a missing row) fails.
template <class Data, class Check>
bool Decoded(bool success, const Data& data, const Check& check) {
  // A failed result counts as not decoded, and its data is not examined.
  if (!success) return false;
  // Checks use at(), which throws when a row is missing. Catching it here turns an empty list into
  // a failed expectation instead of letting the exception travel out through the pipeline's
  // callback.
  try {
    return check(data);
  } catch (const std::exception&) {
    return false;
  }
}
// Adapts a Done and a check on the model to the callback type the services take. T has to be
// named, while Check is deduced from the lambda. Both are copied into the callback, since it
// usually runs after the service call has returned.
template <class T, class Check>
ResultCallback<T> Expect(Done done, Check check) {
  return [done, check](const RequestResult<T>& r) { done(r.Result, Decoded(r.Success(), r.Data, check)); };
}
// For endpoints whose answer carries no data. The fixture replies with "Model":true and Data must
// nevertheless be false, because a bool request reports its outcome through the result code.
inline ResultCallback<bool> ExpectOk(Done done) {
  return [done](const RequestResult<bool>& r) { done(r.Result, r.Success() && !r.Data); };
}
// Counterpart of Expect for an endpoint whose model is a bare JSON array.
template <class T, class Check>
ArrayResultCallback<T> ExpectList(Done done, Check check) {
  return
      [done, check](const RequestArrayResult<T>& r) { done(r.Result, Decoded(r.Success(), r.Data, check)); };
}

// Hand-written compact JSON in the pipeline's indented form (members keep their order).
QByteArray J(const char* compact) {
  // ordered_json keeps members as written, whereas plain json would sort them by name and hide a
  // wrong order. The indent of 2 turns {"UserId":41} into three lines, with the member indented by
  // two spaces and a space after its colon. Non-ASCII text stays as UTF-8.
  return QByteArray::fromStdString(nlohmann::ordered_json::parse(compact).dump(2));
}

// One row describes one service call and feeds both tests below. The first compares the whole
// exchange, and the second uses the public flag and the target.
struct Case {
  std::string name;
  // Takes the handler as an argument, so the table does not depend on a fixture. It must call Done
  // in the end, or the row fails.
  std::function<void(ServiceHandler&, Done)> call;
  QByteArray method;
  QByteArray target;  // path and query as sent
  QByteArray body;    // exact text; empty for none
  // True if the request may leave without an access token. The signed-out test relies on it.
  bool isPublic;
  QByteArray model;     // the "Model" the fixture answers with
  // If empty, the log is not checked for this row.
  std::string logLine;  // the repository's network-info line (a prefix of it)
};

// Runs the area services against the loopback server. SetUp does not sign in: the tests choose the
// sign-in state themselves, since the services read and change the stored tokens. The tests of the
// authentication service build on this fixture.
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::UseNoProxy();
    ASSERT_TRUE(server.Start());
    // This platform reappears in the table as the number 2, in the guest sign-in bodies and in the
    // start-up query.
    handler = ServiceHandler::Create(server.BaseUrl(), {}, app::Platform::AndroidMyket, requests);
  }
  void TearDown() override {
    // Requests are cancelled first, because their callbacks refer to locals of the finished test.
    requests.CancelAll();
    handler.reset();
  }

  // Runs the call; returns the result code and decoding verdict once it called back.
  std::optional<std::pair<ResultCode, bool>> Run(const Case& c) {
    // Empty means that the call never reported back. Otherwise the pair holds the result code and
    // the verdict of the row's check.
    std::optional<std::pair<ResultCode, bool>> got;
    // A refused request calls back inside this call, before any pumping. The wait below then finds
    // its condition already met.
    c.call(*handler, [&got](ResultCode code, bool decoded) { got = std::make_pair(code, decoded); });
    test::PumpUntil(clock, [&] { return got.has_value(); });
    return got;
  }

  engine::FrameClock clock{engine::FrameClock::Mode::Manual};
  engine::ScopedMainClock scopedClock{clock};
  test::LogLines log;
  test::FakeShell shell;
  test::HttpFixtureServer server;
  engine::Lifetime requests;
  std::shared_ptr<ServiceHandler> handler;
};

// Builds a fresh table on each call. Expected bodies and paths are worked out here, so the lambdas
// kept in the rows need none of this function's locals.
std::vector<Case> AllEndpoints() {
  using namespace std::string_literals;
  // The services encrypt the identifier again for their own requests. The exact comparisons
  // therefore depend on encryption giving the same text each time for the same device.
  const std::string id = ServiceHandler::EncryptedDeviceId().toStdString();
  const std::string version = app::ApplicationVersion().toStdString();
  // The escaped text is plain ASCII, so the conversion to Latin-1 loses nothing.
  const QByteArray escapedId = ServiceHandler::EscapeQueryValue(QString::fromStdString(id)).toLatin1();
  // The caller passes the remaining members together with the closing brace, for example
  // "Platform":2}. The identifier goes in unescaped, which works because it holds no quotes or
  // backslashes.
  auto dev = [&](const std::string& compactTail) {  // a body that starts with the device identifier
    return J(("{\"EncryptedDeviceId\":\"" + id + "\"," + compactTail).c_str());
  };

  std::vector<Case> cases = {
      // --- Authentication
      {"Auth.GetGuestAccount",
       [](ServiceHandler& h, Done d) {
         // The empty argument is enough, as the service supplies the device identifier. It travels
         // in the query, so the expected target uses the escaped form.
         h.AuthenticationService().GetGuestAccount(
             {}, Expect<account::GuestAccountDetailsResponse>(d, [](auto& m) { return m.Level == 7; }));
       },
       "GET", "/api/v1/Auth/GetGuestAccount?encryptedDeviceId=" + escapedId, "", true,
       R"({"Avatar":"3","DisplayName":"مهمان","Level":7})",
       "AuthenticationRepository:: GetGuestAccount:: GetGuestAccount request sent!"},
      {"Auth.ChangePassword",
       [](ServiceHandler& h, Done d) {
         // The new password comes first, in the argument as in the body. Swapping the two would
         // show up in the exact body comparison.
         h.AuthenticationService().ChangePassword({"new-pw", "old-pw"}, ExpectOk(d));
       },
       "POST", "/api/v1/Auth/ChangePassword", J(R"({"NewPassword":"new-pw","OldPassword":"old-pw"})"), false,
       "true", "AuthenticationRepository:: ChangePassword:: Change password request sent!"},
      {"Auth.ForgotPassword",
       [](ServiceHandler& h, Done d) {
         h.AuthenticationService().ForgotPassword(
             {"09121234567"},
             Expect<account::ForgotPasswordResponse>(d, [](auto& m) { return m.LoginId == 41; }));
       },
       "POST", "/api/v1/Auth/ForgotPassword", J(R"({"MobileNumber":"09121234567"})"), true,
       R"({"LoginId":41})", "AuthenticationRepository:: ForgotPassword:: Forgot password request sent!"},
      {"Auth.Login",
       [](ServiceHandler& h, Done d) {
         // The caller sets number, password and platform, and the service adds the device
         // identifier and the version. The body carries the platform set here, as 1, and not the 2
         // of the pipeline.
         account::LoginDto login;
         login.PhoneNumber = "09121234567";
         login.Password = "pw";
         login.Platform = app::Platform::AndroidCafeBazaar;
         h.AuthenticationService().Login(
             login, Expect<account::LoginResponse>(d, [](auto& m) { return m.AccessToken == "A2"; }));
       },
       "POST", "/api/v1/Auth/Login",
       dev(R"("MobileNumber":"09121234567","Password":"pw","PlatformVersion":")" + version +
           R"(","Platform":1})"),
       true, R"({"AccessToken":"A2","RefreshToken":"R2"})",
       "AuthenticationRepository:: Login:: Login request sent!"},
      {"Auth.LoginAsGuest",
       [](ServiceHandler& h, Done d) {
         // Everything in the body comes from the service: identifier, version and the pipeline's
         // platform. The empty number and password are left out rather than sent as empty strings.
         h.AuthenticationService().LoginAsGuest(
             {}, Expect<account::LoginResponse>(d, [](auto& m) { return m.RefreshToken == "R3"; }));
       },
       "POST", "/api/v1/Auth/LoginAsGuest", dev(R"("PlatformVersion":")" + version + R"(","Platform":2})"),
       true, R"({"AccessToken":"A3","RefreshToken":"R3"})",
       "AuthenticationRepository:: LoginAsGuest:: LoginAsGuest request sent!"},
      {"Auth.LoginAsNewGuest",
       [](ServiceHandler& h, Done d) {
         // Sends the same body as LoginAsGuest, so the path is what tells the server to create a
         // new guest.
         h.AuthenticationService().LoginAsNewGuest(
             {}, Expect<account::LoginResponse>(d, [](auto& m) { return m.AccessToken == "A4"; }));
       },
       "POST", "/api/v1/Auth/LoginAsNewGuest", dev(R"("PlatformVersion":")" + version + R"(","Platform":2})"),
       true, R"({"AccessToken":"A4","RefreshToken":"R4"})",
       "AuthenticationRepository:: LoginAsNewGuest:: LoginAsNewGuest request sent!"},
      {"Auth.RegisterMobile",
       [](ServiceHandler& h, Done d) {
         // This call fills in the version but adds no device identifier, and the platform stays at
         // its default of 0. An unset password does not appear in the body.
         account::LoginDto login;
         login.PhoneNumber = "09351112233";
         h.AuthenticationService().RegisterMobile(
             login, Expect<account::RequestLoginResponse>(d, [](auto& m) { return m.LoginId == 5; }));
       },
       "POST", "/api/v1/Auth/RegisterMobile",
       J((R"({"MobileNumber":"09351112233","PlatformVersion":")" + version + R"(","Platform":0})").c_str()),
       true, R"({"LoginId":5})", "AuthenticationRepository:: RegisterMobile:: RegisterMobile request sent!"},
      {"Auth.VerifyMobileRegistrationCode",
       [](ServiceHandler& h, Done d) {
         // The argument goes out as given: the empty identifier is sent as "" and NoPlatform as 0.
         // VerifyLoginCode below treats the same kind of argument differently.
         h.AuthenticationService().VerifyMobileRegistrationCode(
             {"1234", "", 5, app::Platform::NoPlatform},
             Expect<account::VerifyLoginCodeResponse>(d, [](auto& m) { return m.UserId == 9; }));
       },
       "POST", "/api/v1/Auth/VerifyMobileRegistrationCode",
       J(R"({"Code":"1234","EncryptedDeviceId":"","LoginId":5,"Platform":0})"), true,
       R"({"ResetPasswordKey":"K","UserId":9})",
       "AuthenticationRepository:: VerifyMobileRegistrationCode:: VerifyMobileRegistrationCode request "
       "sent!"},
      {"Auth.RefreshTokens",
       [](ServiceHandler& h, Done d) {
         // Takes no token argument. The service reads the refresh token from the stored settings,
         // where both tests put "refresh-0" before the call.
         h.AuthenticationService().RefreshTokens(
             Expect<account::LoginResponse>(d, [](auto& m) { return m.AccessToken == "A5"; }));
       },
       "POST", "/api/v1/Auth/RefreshTokens",
       dev(R"("PlatformVersion":")" + version + R"(","Platform":2,"RefreshToken":"refresh-0"})"), true,
       R"({"AccessToken":"A5","RefreshToken":"R5"})",
       "AuthenticationRepository:: RefreshTokens:: Refresh token request sent!"},
      {"Auth.SetNewPassword",
       [](ServiceHandler& h, Done d) {
         // The last member is unset and therefore missing from the body, not written as null.
         h.AuthenticationService().SetNewPassword({"np", "key-1", 88, std::nullopt}, ExpectOk(d));
       },
       "POST", "/api/v1/Auth/SetNewPassword",
       J(R"({"NewPassword":"np","ResetPasswordKey":"key-1","UserId":88})"), true, "true",
       "AuthenticationRepository:: SetNewPassword:: Set new password request sent!"},
      {"Auth.VerifyLoginCode",
       [](ServiceHandler& h, Done d) {
         // In contrast to VerifyMobileRegistrationCode, the service overwrites the empty
         // identifier and NoPlatform with the real identifier and platform 2.
         h.AuthenticationService().VerifyLoginCode(
             {"5555", "", 12, app::Platform::NoPlatform},
             Expect<account::VerifyLoginCodeResponse>(d, [](auto& m) { return m.ResetPasswordKey == "K2"; }));
       },
       "POST", "/api/v1/Auth/VerifyLoginCode",
       J(("{\"Code\":\"5555\",\"EncryptedDeviceId\":\"" + id + "\",\"LoginId\":12,\"Platform\":2}").c_str()),
       true, R"({"ResetPasswordKey":"K2","UserId":3})",
       "AuthenticationRepository:: VerifyLoginCode:: Verify login code request sent!"},

      // --- Users, friends, avatars
      {"User.GetAvatars",
       [](ServiceHandler& h, Done d) {
         // The path lies under Shops although the call belongs to the user profile service. Owned
         // avatars arrive as strings, and those for sale as objects.
         h.UserProfileService().GetAvatars(Expect<social::PlayerAvatarsPacket>(
             d, [](auto& m) { return m.InventoryAvatars.size() == 1 && m.ShopAvatars.at(0).Id == 9; }));
       },
       "GET", "/api/v1/Shops/GetAvatars", "", false,
       R"({"InventoryAvatars":["1"],"ShopAvatars":[{"Avatar":"12","Id":9,"RequiredCoins":100}]})",
       "UserRepository:: GetAvatars::"},
      {"User.GetProfile",
       [](ServiceHandler& h, Done d) {
         // The JSON names differ from the fields: "Categories" fills CategoriesStats, and "Name"
         // fills CategoryName.
         h.UserProfileService().GetProfile(1234, Expect<social::UserProfilePacket>(d, [](auto& m) {
                                             return m.CategoriesStats.at(0).CategoryName == "ورزش" &&
                                                    m.Score == 50;
                                           }));
       },
       "GET", "/api/v1/Users/GetProfileDetails?userId=1234", "", false,
       R"({"Score":50,"Categories":[{"Name":"ورزش","CorrectAnswered":4,"Slug":"sport"}]})",
       "UserRepository:: GetProfile:: Get profile of user 1234 request sent!"},
      {"User.SetDisplayName",
       [](ServiceHandler& h, Done d) { h.UserProfileService().SetDisplayName("علی \"A\"", ExpectOk(d)); },
       "POST", "/api/v1/Accounts/SetDisplayName", J(R"({"DisplayName":"علی \"A\""})"), false, "true",
       "UserRepository:: SetDisplayName:: Set display name request sent! Json: {"},
      {"User.SetAvatar", [](ServiceHandler& h, Done d) { h.UserProfileService().SetAvatar(14, ExpectOk(d)); },
       "POST", "/api/v1/Accounts/SetAvatar", J(R"({"Avatar":14})"), false, "true",
       "UserRepository:: SetAvatar:: Set avatar request sent! Json: {"},
      {"User.BuyAvatar", [](ServiceHandler& h, Done d) { h.UserProfileService().BuyAvatar(9, ExpectOk(d)); },
       "POST", "/api/v1/Shops/BuyAvatar", J(R"({"ShopItemId":9})"), false, "true",
       "UserRepository:: BuyAvatar::"},
      {"User.AcceptFriendshipRequest",
       [](ServiceHandler& h, Done d) { h.UserProfileService().AcceptFriendshipRequest(77, ExpectOk(d)); },
       "POST", "/api/v1/Users/AcceptFriendshipRequest", J(R"({"UserId":77})"), false, "true",
       "UserRepository:: AcceptFriendshipRequest:: Accept friendship request sent! Json: {"},
      {"User.RejectFriendshipRequest",
       [](ServiceHandler& h, Done d) { h.UserProfileService().RejectFriendshipRequest(78, ExpectOk(d)); },
       "POST", "/api/v1/Users/RejectFriendshipRequest", J(R"({"UserId":78})"), false, "true",
       "UserRepository:: RejectFriendshipRequest:: Reject friendship request sent! Json: {"},
      {"User.GetFriends",
       [](ServiceHandler& h, Done d) {
         // at(0) is evaluated first, so an empty list throws and fails the check before the
         // unchecked [0] is reached.
         h.UserProfileService().GetFriends(Expect<social::FriendsResponse>(
             d, [](auto& m) { return m.Friends.at(0).Id == 8 && m.Friends[0].IsInGame; }));
       },
       "GET", "/api/v1/Users/GetFriends", "", false, R"({"Friends":[{"Id":8,"IsInGame":true}]})",
       "UserRepository:: GetFriends:: Get friends request sent!"},
      {"User.GetFriendRequests",
       [](ServiceHandler& h, Done d) {
         // The endpoint is called GetFriendshipRequests, unlike the method, and the log line uses
         // the method's name.
         h.UserProfileService().GetFriendRequests(
             Expect<social::FriendRequestsResponse>(d, [](auto& m) { return m.Requests.at(0).Level == 3; }));
       },
       "GET", "/api/v1/Users/GetFriendshipRequests", "", false, R"({"Requests":[{"Id":9,"Level":3}]})",
       "UserRepository:: GetFriendRequests:: Get friend requests sent!"},
      {"User.RemoveFriend",
       [](ServiceHandler& h, Done d) { h.UserProfileService().RemoveFriend(79, ExpectOk(d)); }, "POST",
       "/api/v1/Users/RemoveFriend", J(R"({"UserId":79})"), false, "true",
       "UserRepository:: RemoveFriend:: Remove friend request sent! Json: {"},
      {"User.RequestFriendship",
       [](ServiceHandler& h, Done d) { h.UserProfileService().RequestFriendship(80, ExpectOk(d)); }, "POST",
       "/api/v1/Users/RequestFriendship?UserId=80", "", false, "true",
       "UserRepository:: RequestFriendship:: Request for friendship user 80 sent!"},
      {"User.Search",
       [](ServiceHandler& h, Done d) {
         // Arguments are minimum, maximum, name, but the query sends MaxLevel before MinLevel.
         // "a+b/c= ف" becomes a%2Bb%2Fc%3D%20%D9%81 in the target, while the log line keeps it
         // readable.
         h.UserProfileService().Search(2, 9, "a+b/c= ف", Expect<social::SearchUserResponse>(d, [](auto& m) {
                                         return m.Users.at(0).Id == 10;
                                       }));
       },
       "GET", "/api/v1/Users/Search?MaxLevel=9&MinLevel=2&Name=a%2Bb%2Fc%3D%20%D9%81", "", false,
       R"({"Users":[{"Id":10,"Level":4}]})",
       "UserRepository:: Search:: Search user with name of a+b/c= ف, minLevel 2 and maxLevel 9 request "
       "sent!"},

      // --- Matchmaking
      {"Match.AcceptTeamMatchInvite",
       [](ServiceHandler& h, Done d) {
         // The team-match bodies spell the member "userId" with a small u, while the friendship
         // bodies use "UserId". The comparison is case-sensitive, so the two must not be unified.
         h.MatchmakeService().AcceptTeamMatchInvite(
             31, Expect<matchmaking::GuidesResponse>(d, [](auto& m) { return m.Guides.size() == 2; }));
       },
       "POST", "/api/v1/TeamRankedGames/AcceptTeamMatchInvite", J(R"({"userId":31})"), false,
       R"({"Guides":["یک","دو"]})",
       "MatchMakeRepository:: TeamRankedGames:: AcceptTeamMatchInvite request sent!"},
      {"Match.CancelTeamMatchInvite",
       [](ServiceHandler& h, Done d) { h.MatchmakeService().CancelTeamMatchInvite(ExpectOk(d)); }, "POST",
       "/api/v1/TeamRankedGames/CancelTeamMatchInvite", "", false, "true",
       "MatchMakeRepository:: TeamRankedGames:: CancelTeamMatchInvite request sent!"},
      {"Match.InviteToTeamMatch",
       [](ServiceHandler& h, Done d) { h.MatchmakeService().InviteToTeamMatch(32, ExpectOk(d)); }, "POST",
       "/api/v1/TeamRankedGames/InviteToTeamMatch", J(R"({"userId":32})"), false, "true",
       "MatchMakeRepository:: TeamRankedGames:: InviteToTeamMatch request sent!"},
      {"Match.RejectTeamMatchInvite",
       [](ServiceHandler& h, Done d) { h.MatchmakeService().RejectTeamMatchInvite(33, ExpectOk(d)); }, "POST",
       "/api/v1/TeamRankedGames/RejectTeamMatchInvite", J(R"({"userId":33})"), false, "true",
       "MatchMakeRepository:: TeamRankedGames:: RejectTeamMatchInvite request sent!"},
      {"Match.StopSearchingTeamMatch",
       [](ServiceHandler& h, Done d) { h.MatchmakeService().StopSearchingTeamMatch(ExpectOk(d)); }, "POST",
       "/api/v1/TeamRankedGames/StopSearching", "", false, "true",
       "MatchMakeRepository:: TeamRankedGames:: StopSearchingTeamMatch request sent!"},
      {"Match.StartSearchingSolo",
       [](ServiceHandler& h, Done d) {
         // The solo search is started by a POST without a body. The path itself selects the mode.
         h.MatchmakeService().StartSearchingSolo(
             Expect<matchmaking::GuidesResponse>(d, [](auto& m) { return m.Guides.at(0) == "نکته"; }));
       },
       "POST", "/api/v1/SoloRankedGames/StartSearching", "", false, R"({"Guides":["نکته"]})",
       "MatchMakeRepository:: StartSearchingSolo:: Start search for solo match request sent!"},
      {"Match.StopSearchingSolo",
       [](ServiceHandler& h, Done d) { h.MatchmakeService().StopSearchingSolo(ExpectOk(d)); }, "POST",
       "/api/v1/SoloRankedGames/StopSearching", "", false, "true",
       "MatchMakeRepository:: StopSearchingSolo:: Stop search for solo match request sent!"},

      // --- Chats
      {"Chat.DeleteChat", [](ServiceHandler& h, Done d) { h.ChatService().DeleteChat(41, ExpectOk(d)); },
       "POST", "/api/v1/Chats/DeleteChat", J(R"({"UserId":41})"), false, "true",
       "ChatRepository:: DeleteChat:: Delete chat request sent! Json: {"},
      {"Chat.DeleteMessage",
       [](ServiceHandler& h, Done d) { h.ChatService().DeleteMessage(501, ExpectOk(d)); }, "POST",
       "/api/v1/Chats/DeleteMessage", J(R"({"MessageId":501})"), false, "true",
       "ChatRepository:: DeleteMessage:: Delete message request sent! Json: {"},
      {"Chat.EditMessage",
       [](ServiceHandler& h, Done d) { h.ChatService().EditMessage("ویرایش", 502, ExpectOk(d)); }, "POST",
       "/api/v1/Chats/EditMessage", J(R"({"EditedMessage":"ویرایش","MessageId":502})"), false, "true",
       "ChatRepository:: EditMessage:: Edit message request sent! Json: {"},
      {"Chat.SendMessage",
       [](ServiceHandler& h, Done d) { h.ChatService().SendMessage("سلام", std::nullopt, 42, ExpectOk(d)); },
       "POST", "/api/v1/Chats/SendMessage", J(R"({"Message":"سلام","UserId":42})"), false, "true",
       "ChatRepository:: SendMessage:: Send message request sent! Json: {"},
      {"Chat.SendMessageWithReply",
       [](ServiceHandler& h, Done d) { h.ChatService().SendMessage("re", 600, 42, ExpectOk(d)); }, "POST",
       "/api/v1/Chats/SendMessage", J(R"({"Message":"re","UserId":42,"ReplyToMessageId":600})"), false,
       "true", "ChatRepository:: SendMessage:: Send message request sent! Json: {"},
      {"Chat.GetChatMessages",
       [](ServiceHandler& h, Done d) {
         // Here userId precedes page, which is the order of the arguments and not the alphabetical
         // one.
         h.ChatService().GetChatMessages(43, 2, Expect<social::ChatMessagesResponse>(d, [](auto& m) {
                                           return m.Messages.at(0).MessageId == 100;
                                         }));
       },
       "GET", "/api/v1/Chats/GetChatMessages?userId=43&page=2", "", false,
       R"({"Messages":[{"MessageId":100,"CreatedDate":"2024-01-01T10:00:00+03:30","Seen":true}]})",
       "ChatRepository:: GetChatMessages:: Get page 2 of chat messages for userId 43 request sent!"},
      {"Chat.GetChats",
       [](ServiceHandler& h, Done d) {
         // The page number passed in goes into the query and the log line unchanged.
         h.ChatService().GetChats(3, Expect<social::ChatsResponse>(
                                         d, [](auto& m) { return m.Chats.at(0).UnseenMessageCount == 2; }));
       },
       "GET", "/api/v1/Chats/GetChats?page=3", "", false,
       R"({"Chats":[{"UserId":5,"UnseenMessageCount":2}]})",
       "ChatRepository:: GetChats:: Get page 3 of chats request sent!"},

      // --- Shop and daily rewards
      {"Shop.GetShopItems",
       [](ServiceHandler& h, Done d) {
         // JSON null has to be accepted: Coins and DailyRewardClaimableDay must test false, while
         // Gems and the last claimed day next to them are still read.
         h.ShopService().GetShopItems(Expect<wallet::ShopItemsResponse>(d, [](auto& m) {
           return m.DailyRewards.at(0).Gems == 5 && !m.DailyRewards[0].Coins && !m.DailyRewardClaimableDay &&
                  m.DailyRewardLastClaimedDay == 3;
         }));
       },
       "GET", "/api/v1/Shops/GetShopItems", "", false,
       R"({"DailyRewards":[{"Day":1,"Coins":null,"Gems":5,"PictureId":2}],"DailyRewardClaimableDay":null,"DailyRewardLastClaimedDay":3})",
       "ShopRepository:: GetShopItems:: Get shop items request sent."},
      {"Shop.ClaimDailyReward",
       [](ServiceHandler& h, Done d) { h.ShopService().ClaimDailyReward(ExpectOk(d)); }, "POST",
       "/api/v1/Rewards/ClaimDailyReward", "", false, "true",
       "ShopRepository:: ClaimDailyReward:: Claiming daily reward."},

      // --- News, legal, settings, support
      {"News.GetMessages",
       [](ServiceHandler& h, Done d) {
         // A null PageUrl becomes an empty string and does not make decoding fail.
         h.NewsService().GetMessages(Expect<ui::NewsResponse>(
             d, [](auto& m) { return m.Messages.at(0).Title == "t" && m.Messages[0].PageUrl.empty(); }));
       },
       "GET", "/api/v1/Inboxes/GetMessages", "", false,
       R"({"Messages":[{"Title":"t","PageUrl":null,"CreatedTime":"2024-02-02T08:00:00+03:30"}]})",
       "NewsRepository:: GetMessages:: Get messages request sent!"},
      {"Legal.GetPrivacyPolicy",
       [](ServiceHandler& h, Done d) {
         // Public, so the policy can be fetched before there is an account.
         h.LegalService().GetPrivacyPolicy(
             Expect<ui::PrivacyPolicyResponse>(d, [](auto& m) { return m.PrivacyPolicy == "متن"; }));
       },
       "GET", "/api/v1/Legal/GetPrivacyPolicy", "", true, R"({"PrivacyPolicy":"متن"})",
       "LegalRepository:: GetPrivacyPolicy:: Get privacy policy request sent!"},
      {"Settings.SetInboxNotificationStatus",
       [](ServiceHandler& h, Done d) { h.SettingsService().SetInboxNotificationStatus(true, ExpectOk(d)); },
       "POST", "/api/v1/Settings/SetInboxNotificationStatus", J(R"({"Enabled":true})"), false, "true",
       "SettingsRepository:: SetInboxNotificationStatus:: Set inbox status request sent! Json: {"},
      {"Settings.SetPrivateChatNotificationStatus",
       [](ServiceHandler& h, Done d) {
         // This row sends false while its neighbours send true. It shows that a false flag is
         // written out and not dropped like an unset member.
         h.SettingsService().SetPrivateChatNotificationStatus(false, ExpectOk(d));
       },
       "POST", "/api/v1/Settings/SetPrivateChatNotificationStatus", J(R"({"Enabled":false})"), false, "true",
       "SettingsRepository:: SetPrivateChatNotificationStatus:: Set private chat status request sent! Json: "
       "{"},
      {"Settings.SetFriendshipRequestStatus",
       [](ServiceHandler& h, Done d) { h.SettingsService().SetFriendshipRequestStatus(true, ExpectOk(d)); },
       "POST", "/api/v1/Settings/SetFriendshipRequestStatus", J(R"({"Enabled":true})"), false, "true",
       "SettingsRepository:: SetFriendshipRequestStatus:: Set friendship request status request sent! Json: "
       "{"},
      {"Settings.SetDailyRewardNotification",
       [](ServiceHandler& h, Done d) { h.SettingsService().SetDailyRewardNotification(true, ExpectOk(d)); },
       "POST", "/api/v1/Settings/SetDailyRewardNotificationStatus", J(R"({"Enabled":true})"), false, "true",
       ""},
      {"Support.Rate", [](ServiceHandler& h, Done d) { h.SupportService().Rate("خوب", 4, ExpectOk(d)); },
       "POST", "/api/v1/Supports/Rate", J(R"({"Description":"خوب","Stars":4})"), false, "true",
       "SupportRepository:: Rate:: Rate request sent! Json: {"},
      {"Support.RateLater", [](ServiceHandler& h, Done d) { h.SupportService().RateLater(ExpectOk(d)); },
       "POST", "/api/v1/Supports/RateLater", "", false, "true",
       "SupportRepository:: RateLater:: Rate later request sent!"},
      {"Support.ReportQuestion",
       [](ServiceHandler& h, Done d) {
         // The single report type goes out as an array with one element; Offensive is written as
         // 2.
         h.SupportService().ReportQuestion(321, ui::QuestionReportType::Offensive, ExpectOk(d));
       },
       "POST", "/api/v1/Supports/ReportQuestion", J(R"({"QuestionId":321,"ReportTypes":[2]})"), false, "true",
       "SupportRepository:: ReportQuestion:: Question report request sent! Json: {"},
      {"Support.ReportUser",
       [](ServiceHandler& h, Done d) {
         // Again one type in an array, but under "Types" and ahead of the user, whereas
         // ReportQuestion puts the question first.
         h.SupportService().ReportUser(654, ui::UserReportType::B, ExpectOk(d));
       },
       "POST", "/api/v1/Supports/ReportUser", J(R"({"Types":[1],"UserId":654})"), false, "true",
       "SupportRepository:: ReportUser:: Report user request sent! Json: {"},

      // --- Start-up and games
      {"Startup.GetStartup",
       [](ServiceHandler& h, Done d) {
         // "+03:30" is 3 * 60 + 30 = 210 minutes. The check shows that the server's own offset is
         // kept rather than lost in a conversion to UTC.
         h.StartupService().GetStartup(Expect<app::StartupResponse>(d, [](auto& m) {
           return m.TargetVersion == "1.2" && m.ServerTime.offset == std::chrono::minutes(210);
         }));
       },
       "GET", "/api/v1/Startup/GetStartupData?platform=2", "", true,
       R"({"MinVersion":"1.0","TargetVersion":"1.2","ServerTime":"2024-03-01T10:00:00+03:30"})",
       "StartupRepository:: GetStartup:: Get startup request sent!"},
      {"Startup.GetGameData",
       [](ServiceHandler& h, Done d) {
         // The settings member is "RemoveTwoChoicesCoins" in the JSON and RemoveTwoChoiceCoins in
         // the code. The check reads values from two nested objects and from the top level, so
         // each part has to decode.
         h.StartupService().GetGameData(Expect<app::GameDataResponse>(d, [](auto& m) {
           return m.AccountDetails.UserId == 77 && m.AccountDetails.XP == 5 && m.HasActiveMatch &&
                  m.Settings.RemoveTwoChoiceCoins == 30;
         }));
       },
       "GET", "/api/v1/Startup/GetGameData", "", false,
       R"({"AccountDetails":{"UserId":77,"Experience":5},"HasActiveMatch":true,"Settings":{"RemoveTwoChoicesCoins":30}})",
       "StartupRepository:: GetGameData:: Get game data request sent!"},
      {"Startup.SetNotificationToken",
       [](ServiceHandler& h, Done d) {
         // Needs a signed-in user, unlike GetStartup, so it is refused while the client has no
         // access token.
         h.StartupService().SetNotificationToken("push-token-1", ExpectOk(d));
       },
       "POST", "/api/v1/Startup/SetNotificationToken", J(R"({"Token":"push-token-1"})"), false, "true",
       "StartupRepository:: SetNotificationToken:: Setting notification token! Data: {"},
      {"Game.GetGame",
       [](ServiceHandler& h, Done d) {
         // Combines a text, a list and a number from one answer. An empty player list would throw
         // in at(0) and fail the row.
         h.GameService().GetGame(Expect<match::GameModel>(
             d, [](auto& m) { return m.Id == "g-1" && m.Players.at(0).TeamNumber == 2 && m.Port == 7777; }));
       },
       "GET", "/api/v1/Games/GetGame", "", false,
       R"({"Id":"g-1","Players":[{"Id":5,"TeamNumber":2}],"Port":7777})",
       "GameRepository:: GetGame:: Get game data request sent!"},
      {"Game.GetGameHistories",
       [](ServiceHandler& h, Done d) {
         // The JSON member "Won" fills the field Win.
         h.GameService().GetGameHistories(
             Expect<match::GameHistoriesResponse>(d, [](auto& m) { return m.GameHistories.at(0).Win; }));
       },
       "GET", "/api/v1/Games/GetGameHistories", "", false,
       R"({"GameHistories":[{"GameId":"h1","Won":true}]})",
       "GameRepository:: GetGameHistories:: Get game histories request sent!"},
      {"Game.GetGameHistory",
       [](ServiceHandler& h, Done d) {
         // The identifier contains a hyphen, which query escaping leaves alone, so it appears
         // unchanged in the target. The JSON member "Number" fills TeamNumber here, while GetGame
         // reads "TeamNumber" itself.
         h.GameService().GetGameHistory("3f2a-77", Expect<match::GameResultModel>(d, [](auto& m) {
                                          return m.Teams.at(0).TeamNumber == 3;
                                        }));
       },
       "GET", "/api/v1/Games/GetGameHistory?id=3f2a-77", "", false, R"({"Teams":[{"Number":3,"Rank":1}]})",
       "GameRepository:: GetGameHistory:: Get game history with id 3f2a-77 request sent!"},
      {"Game.GetLiveGames",
       [](ServiceHandler& h, Done d) {
         // The same rule as for the friends list: at(0) guards the unchecked access that follows
         // it.
         h.GameService().GetLiveGames(Expect<matchmaking::LiveGamesModel>(
             d, [](auto& m) { return m.LiveGames.at(0).GameId == "L1" && m.LiveGames[0].ViewerCount == 4; }));
       },
       "GET", "/api/v1/Games/GetLiveGames", "", false, R"({"LiveGames":[{"GameId":"L1","ViewerCount":4}]})",
       "GameRepository:: GetLiveGames:: Get live games request sent!"},
      {"Game.JoinAsViewer",
       [](ServiceHandler& h, Done d) { h.GameService().JoinAsViewer("L1", ExpectOk(d)); }, "POST",
       "/api/v1/Games/JoinAsViewer", J(R"({"GameId":"L1"})"), false, "true",
       "GameRepository:: JoinAsViewer:: Join as viewer request sent! Json: {"},
      {"Game.Leave", [](ServiceHandler& h, Done d) { h.GameService().Leave(ExpectOk(d)); }, "POST",
       "/api/v1/Games/Leave", "", false, "true", "GameRepository:: Leave:: Leave game request sent!"},

      // --- Leaderboards
      {"Board.GetTopLevelUsers",
       [](ServiceHandler& h, Done d) {
         // The callback comes first and the page second, unlike GetChats, which takes its page
         // first.
         h.LeaderboardService().GetTopLevelUsers(Expect<leaderboards::LeaderboardByLevelResponse>(
                                                     d, [](auto& m) { return m.Users.at(0).Level == 30; }),
                                                 1);
       },
       "GET", "/api/v1/Leaderboards/GetTopLevelUsers?page=1", "", false,
       R"({"Users":[{"UserId":1,"Level":30}]})",
       "LeaderboardRepository:: GetTopLevelUsers:: Get leaderboard request sent!"},
      {"Board.GetNearbyLevelUsers",
       [](ServiceHandler& h, Done d) {
         // The model is an array without a surrounding object, so this row needs the list
         // callback. The size is tested before rows[1] is read.
         h.LeaderboardService().GetNearbyLevelUsers(ExpectList<leaderboards::LeaderboardUserByLevelModel>(
             d, [](auto& rows) { return rows.size() == 2 && rows[1].Rank == 12; }));
       },
       "GET", "/api/v1/Leaderboards/GetNearbyLevelUsers", "", false,
       R"([{"UserId":1,"Rank":11},{"UserId":2,"Rank":12}])",
       "LeaderboardRepository:: GetNearbyLevelUsers:: Get leaderboard request sent!"},
  };
  // The score leaderboards share one signature and one response type, so their rows are generated
  // from this small table instead of being written out.
  struct Board {
    // Method name as it appears in the case name and in the log line.
    const char* op;
    // Last part of the path. It differs from the method name for the overall board, which is
    // served as GetAllTimeTopUsers.
    const char* path;
    // Points to a member of the interface, so the call works on whatever implementation the
    // handler returns.
    void (leaderboards::ILeaderboardService::*call)(ResultCallback<leaderboards::LeaderboardByScoreResponse>,
                                                    std::int32_t);
  };
  const Board boards[] = {
      {"GetWeeklyTopScoreUsers", "GetWeeklyTopScoreUsers",
       &leaderboards::ILeaderboardService::GetWeeklyTopScoreUsers},
      {"GetMonthlyTopScoreUsers", "GetMonthlyTopScoreUsers",
       &leaderboards::ILeaderboardService::GetMonthlyTopScoreUsers},
      {"GetSeasonalTopScoreUsers", "GetSeasonalTopScoreUsers",
       &leaderboards::ILeaderboardService::GetSeasonalTopScoreUsers},
      {"GetOverallTopScoreUsers", "GetAllTimeTopUsers",
       &leaderboards::ILeaderboardService::GetOverallTopScoreUsers},
  };
  for (const Board& b : boards) {
    // The pointer is copied into a local for the lambda to capture by value. The boards array is
    // gone by the time the row is run.
    auto call = b.call;
    // Page 2 is passed after the callback and must turn up as ?page=2. The answer holds the
    // ranking as well as the user's own entry, and the check wants both.
    cases.push_back({"Board."s + b.op,
                     [call](ServiceHandler& h, Done d) {
                       (h.LeaderboardService().*call)(
                           Expect<leaderboards::LeaderboardByScoreResponse>(
                               d, [](auto& m) { return m.TopUsers.at(0).Score == 99 && m.User.UserId == 3; }),
                           2);
                     },
                     "GET", QByteArray("/api/v1/Leaderboards/") + b.path + "?page=2", "", false,
                     R"({"TopUsers":[{"UserId":2,"Score":99}],"User":{"UserId":3}})",
                     "LeaderboardRepository:: "s + b.op + ":: Get leaderboard request sent!"});
  }
  return cases;
}

// The rows share one server, one pipeline and one set of stored settings, so each round first
// restores the state that the previous call may have changed.
TEST_F(ServicesTest, EveryEndpointSendsItsRequestAndDecodesItsModel) {
  for (const Case& c : AllEndpoints()) {
    SCOPED_TRACE(c.name);
    // The sign-in rows replace the stored tokens, so the session is set up again for each row.
    shell.SignIn(QStringLiteral("tok-9"));
    // The RefreshTokens row expects exactly this value in its body. The login rows before it store
    // other ones, such as "R2".
    shell.settings.insert(QStringLiteral("user-refresh-token"), QStringLiteral("refresh-0"));
    // Rows may share a log line, as the two SendMessage rows do. Without clearing, the second
    // could pass on the line of the first.
    log.Clear();
    // The row's model is JSON text and is pasted in as it stands, so it may be an object, an array
    // or the bare word true.
    server.Enqueue(FixtureReply::Json(200, "{\"Message\":null,\"Code\":\"Ok\",\"Model\":" + c.model + "}"));
    const std::size_t before = server.RequestCount();
    auto got = Run(c);
    ASSERT_TRUE(got.has_value());
    // Fatal, because after a missing request LastRequest would be that of an earlier row.
    // Demanding exactly one more also rules out a repeated send.
    ASSERT_EQ(server.RequestCount(), before + 1);
    const test::RecordedRequest& request = server.LastRequest();
    EXPECT_EQ(request.method, c.method);
    EXPECT_EQ(request.target, c.target);
    // Compared as std::string, so line breaks and the order of members count as well as the
    // values.
    EXPECT_EQ(request.body.toStdString(), c.body.toStdString());
    EXPECT_EQ(got->first, ResultCode::Ok);
    // Reported apart from the code, so a wrong field mapping can be told from a failed request.
    EXPECT_TRUE(got->second) << "model not decoded as expected";
    if (!c.logLine.empty()) {
      EXPECT_FALSE(log.Find(LogLevel::NetworkInfo, c.logLine).empty()) << c.logLine;
    }
  }
}

// No reply is queued, so the server answers with its default. The test looks at whether a request
// left, and for public rows it does not judge the result.
TEST_F(ServicesTest, OnlyPublicEndpointsGoOutWhileSignedOut) {
  for (const Case& c : AllEndpoints()) {
    SCOPED_TRACE(c.name);
    // Repeated for each row, since a public sign-in call could have stored a token.
    shell.SignOut();
    // Only the access token decides whether a request may leave. The refresh token is put back so
    // that RefreshTokens has its value while signed out.
    shell.settings.insert(QStringLiteral("user-refresh-token"), QStringLiteral("refresh-0"));
    const std::size_t before = server.RequestCount();
    auto got = Run(c);
    ASSERT_TRUE(got.has_value());
    if (c.isPublic) {
      EXPECT_EQ(server.RequestCount(), before + 1);
      EXPECT_EQ(server.LastRequest().target, c.target);
    } else {
      // Rows that need a token are answered by the pipeline itself with InvalidToken.
      EXPECT_EQ(got->first, ResultCode::InvalidToken);
      // Gives a request sent by mistake the chance to arrive before the count is compared.
      test::PumpFor(clock, 5);
      EXPECT_EQ(server.RequestCount(), before);
    }
  }
}

// --- The authentication service's token handling

class AuthenticationServiceTest : public ServicesTest {
 protected:
  // Like Run, but takes a call directly instead of a table row and keeps only the result code.
  // These tests judge the effect on the stored settings, so the decoding verdict is dropped.
  std::optional<ResultCode> Call(const std::function<void(account::IAuthenticationService&, Done)>& call) {
    std::optional<ResultCode> got;
    call(handler->AuthenticationService(), [&got](ResultCode code, bool) { got = code; });
    test::PumpUntil(clock, [&] { return got.has_value(); });
    return got;
  }
  // Accepts any model, because the tokens are checked where the service stored them.
  static ResultCallback<account::LoginResponse> Tokens(Done d) {
    return Expect<account::LoginResponse>(d, [](auto&) { return true; });
  }
  // Reads the fake shell's settings directly and not through the service under test. A missing key
  // gives an empty string.
  QString Setting(const char* key) const { return shell.settings.value(QString::fromLatin1(key)); }
};

// Login clears the old session before it sends anything and stores the new pair once the answer is
// in. The middle state can be seen only from the server side, so the reply function records it.
TEST_F(AuthenticationServiceTest, LoginStartsSignedOutAndStoresThePairAsRegistered) {
  shell.SignIn(QStringLiteral("old-access"));
  shell.settings.insert(QStringLiteral("user-refresh-token"), QStringLiteral("old-refresh"));
  // Starts at "0", so that the "1" found at the end must have been written by the login.
  shell.settings.insert(QStringLiteral("is registered"), QStringLiteral("0"));
  std::optional<QString> tokenWhenSent;
  // Runs when the request arrives, after the service has prepared it and before the answer exists.
  server.SetHandler([&](const test::RecordedRequest&) {
    tokenWhenSent = Setting("user-access-token") + QLatin1Char('|') + Setting("user-refresh-token") +
                    QLatin1Char('|') + Setting("is registered");
    return FixtureReply::Json(200, R"({"Code":0,"Model":{"AccessToken":"new-a","RefreshToken":"new-r"}})");
  });
  auto result = Call([](account::IAuthenticationService& s, Done d) { s.Login({}, Tokens(d)); });
  ASSERT_EQ(result, ResultCode::Ok);
  // The three parts are access token, refresh token and registered flag. "||0" means that both
  // tokens were already empty when the login request arrived.
  EXPECT_EQ(tokenWhenSent, QStringLiteral("||0"));
  EXPECT_EQ(Setting("user-access-token"), QStringLiteral("new-a"));
  EXPECT_EQ(Setting("user-refresh-token"), QStringLiteral("new-r"));
  EXPECT_EQ(Setting("is registered"), QStringLiteral("1"));
  EXPECT_TRUE(ServiceHandler::IsRegistered());
  EXPECT_TRUE(handler->AuthenticationService().IsLoggedIn());
}

// The session is cleared at the start and not restored when the server refuses. After a wrong
// password the old token is gone, and the registered flag has gone from "1" to "0".
TEST_F(AuthenticationServiceTest, FailedLoginLeavesTheClientSignedOut) {
  shell.SignIn(QStringLiteral("old-access"));
  shell.settings.insert(QStringLiteral("is registered"), QStringLiteral("1"));
  server.Enqueue(FixtureReply::Json(200, R"({"Code":"LoginError","Message":"wrong password"})"));
  auto result = Call([](account::IAuthenticationService& s, Done d) { s.Login({}, Tokens(d)); });
  ASSERT_EQ(result, ResultCode::LoginError);
  EXPECT_TRUE(Setting("user-access-token").isEmpty());
  EXPECT_TRUE(Setting("user-refresh-token").isEmpty());
  EXPECT_EQ(Setting("is registered"), QStringLiteral("0"));
  EXPECT_FALSE(handler->AuthenticationService().IsLoggedIn());
}

TEST_F(AuthenticationServiceTest, GuestSignInsStoreThePairAsNotRegistered) {
  using Op =
      void (account::IAuthenticationService::*)(account::LoginDto, ResultCallback<account::LoginResponse>);
  // Both guest sign-ins have the same signature, so one body tests them through a member pointer.
  for (Op op : {Op(&account::IAuthenticationService::LoginAsGuest),
                Op(&account::IAuthenticationService::LoginAsNewGuest)}) {
    // Set to "1" in each round, so that the "0" below proves the sign-in wrote the flag.
    shell.settings.insert(QStringLiteral("is registered"), QStringLiteral("1"));
    server.Enqueue(
        FixtureReply::Json(200, R"({"Code":0,"Model":{"AccessToken":"g-a","RefreshToken":"g-r"}})"));
    auto result = Call([op](account::IAuthenticationService& s, Done d) { (s.*op)({}, Tokens(d)); });
    ASSERT_EQ(result, ResultCode::Ok);
    EXPECT_EQ(Setting("user-access-token"), QStringLiteral("g-a"));
    EXPECT_EQ(Setting("user-refresh-token"), QStringLiteral("g-r"));
    EXPECT_EQ(Setting("is registered"), QStringLiteral("0"));
  }
}

// Refreshing differs from logging in: nothing is cleared beforehand, so a refused refresh leaves
// the old pair usable. On success the pair is replaced, and the registered flag is left as it was.
TEST_F(AuthenticationServiceTest, RefreshStoresThePairAndKeepsTheFlagOrKeepsTheOldPairOnFailure) {
  shell.SignIn(QStringLiteral("a-0"));
  shell.settings.insert(QStringLiteral("user-refresh-token"), QStringLiteral("r-0"));
  shell.settings.insert(QStringLiteral("is registered"), QStringLiteral("1"));

  // The refusal comes first, so the successful call after it starts from whatever the failure left
  // behind.
  server.Enqueue(FixtureReply::Json(200, R"({"Code":"InvalidRefreshToken"})"));
  ASSERT_EQ(Call([](account::IAuthenticationService& s, Done d) { s.RefreshTokens(Tokens(d)); }),
            ResultCode::InvalidRefreshToken);
  EXPECT_EQ(Setting("user-access-token"), QStringLiteral("a-0"));
  EXPECT_EQ(Setting("user-refresh-token"), QStringLiteral("r-0"));

  server.Enqueue(FixtureReply::Json(200, R"({"Code":0,"Model":{"AccessToken":"a-1","RefreshToken":"r-1"}})"));
  ASSERT_EQ(Call([](account::IAuthenticationService& s, Done d) { s.RefreshTokens(Tokens(d)); }),
            ResultCode::Ok);
  EXPECT_EQ(Setting("user-access-token"), QStringLiteral("a-1"));
  EXPECT_EQ(Setting("user-refresh-token"), QStringLiteral("r-1"));
  EXPECT_EQ(Setting("is registered"), QStringLiteral("1"));
  // The last request is the successful refresh. Finding "r-0" in it shows that the token survived
  // the refused attempt and was the one sent.
  const auto body = nlohmann::json::parse(server.LastRequest().body.toStdString());
  EXPECT_EQ(body["RefreshToken"], "r-0");
}

TEST_F(AuthenticationServiceTest, TheDeviceIdentifierInRequestsDecryptsToThisDevice) {
  // An empty model is enough, as this test looks at what was sent and not at the answer.
  server.Enqueue(FixtureReply::Json(200, R"({"Code":0,"Model":{}})"));
  Call([](account::IAuthenticationService& s, Done d) { s.LoginAsGuest({}, Tokens(d)); });
  const auto body = nlohmann::json::parse(server.LastRequest().body.toStdString());
  const QString sent = QString::fromStdString(body["EncryptedDeviceId"].get<std::string>());
  // With padding, the 32 bytes fill three blocks of 16, which makes 48 bytes. Base64 writes these
  // as 48 / 3 * 4 = 64 characters.
  EXPECT_EQ(sent.size(), 64);  // 32 characters of identifier: three blocks
  account::CryptographyService cipher;
  // Decrypting with the service's own passphrase must give back the plain identifier. This checks
  // the content, where the table only compares against text produced by the same encryption.
  EXPECT_EQ(cipher.Decrypt(sent, account::CryptographyService::Passphrase()),
            account::CryptographyService::DeviceUniqueIdentifier());

  // The guest lookup carries it as a query value, escaped.
  server.Enqueue(FixtureReply::Json(200, R"({"Code":"NotFound"})"));
  std::optional<ResultCode> lookup;
  // Called directly because the Call helper delivers through a Done, while this test needs just
  // the code of a guest lookup. NotFound is an ordinary answer here: it means that this device has
  // no guest account yet.
  handler->AuthenticationService().GetGuestAccount(
      {}, [&lookup](const RequestResult<account::GuestAccountDetailsResponse>& r) { lookup = r.Result; });
  ASSERT_TRUE(test::PumpUntil(clock, [&] { return lookup.has_value(); }));
  EXPECT_EQ(lookup, ResultCode::NotFound);
  const QByteArray query = server.LastRequest().Query();
  ASSERT_TRUE(query.startsWith("encryptedDeviceId="));
  // A bare + may be read as a space in a query, so it must not appear unescaped.
  EXPECT_FALSE(query.contains('+'));
  EXPECT_FALSE(query.contains('/'));
  // The name "encryptedDeviceId=" is 18 characters long. The search for = starts behind it,
  // because the separator itself is allowed.
  EXPECT_FALSE(query.mid(18).contains('='));
  // Undoing the escaping gives the same text that the guest sign-in sent in its body, so both
  // routes carry one and the same identifier.
  EXPECT_EQ(QByteArray::fromPercentEncoding(query.mid(18)), sent.toLatin1());
}

}  // namespace
}  // namespace dana::rest
