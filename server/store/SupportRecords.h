#pragma once

#include <cstdint>
#include <string>

namespace dana::server {

// The four notification and privacy switches an account keeps.
enum class NotificationSetting : int32_t { Inbox, PrivateChat, FriendshipRequests, DailyReward };

// One message of the news inbox shared by every account.
struct InboxMessage {
  int64_t id = 0;  // assigned by the store; newer messages have larger ids
  std::string title;
  std::string description;
  std::string pageUrl;  // empty when there is none
  int64_t createdAt = 0;
};

// A player's report of a question or of another player.
struct ReportRecord {
  int64_t reporterAccountId = 0;
  int64_t target = 0;   // the question id or the reported user id
  std::string reasons;  // the reasons' names, comma-separated
  int64_t createdAt = 0;
};

enum class ReportOutcome { Stored, AlreadyReported };

}  // namespace dana::server
