#include <chrono>
#include <vector>

#include "core/TimeFormat.h"
#include "support/EndpointGroups.h"
#include "ui/NewsResponse.h"
#include "wire/Log.h"

namespace dana::server::support {
namespace {

// The messages every inbox starts with, newest first as players see them.
const std::vector<InboxMessageSettings>& WelcomeMessages() {
  static const std::vector<InboxMessageSettings> messages = {
      {"به دانا خوش آمدید!",
       "دانا مسابقهٔ زندهٔ پرسش و پاسخ است: "
       "تنها یا همراه دوستتان با بازیکنان دیگر رقابت کنید، "
       "دسته‌ها را برگزینید و با پاسخ درست و سریع امتیاز "
       "بگیرید.",
       ""},
      {"سکه‌های روزانه",
       "هر روز که به دانا سر بزنید جایزه‌ای تازه در انتظار "
       "شماست؛ "
       "آن را از منوی اصلی بردارید.",
       ""},
      {"بازی منصفانه",
       "اگر پرسشی نادرست دیدید یا بازیکنی رفتار ناشایستی داشت، "
       "از دکمهٔ گزارش استفاده کنید. "
       "همهٔ گزارش‌ها را یکی‌یکی بررسی می‌کنیم.",
       ""},
  };
  return messages;
}

// Adds the built-in messages and those of the settings that the inbox does not hold yet. The
// store lists newer messages first, so each list goes in from its end: the first message of
// a list is the newest, and the settings' messages come above the built-in ones.
void SeedInbox(ServerContext& c) {
  std::vector<InboxMessage> seed;
  const int64_t now = c.Now();
  for (const auto* list : {&WelcomeMessages(), &c.settings.support.inboxMessages}) {
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
      seed.push_back(InboxMessage{0, it->title, it->description, it->pageUrl, now});
    }
  }
  if (const int added = c.store.AddInboxMessages(seed); added > 0) {
    wire::Log(wire::LogLevel::Info, "InboxEndpoints:: " + std::to_string(added) + " new inbox messages");
  }
}

}  // namespace

void AddInboxEndpoints(Router& router, ServerContext& c) {
  SeedInbox(c);
  router.Add("GET", "/api/v1/Inboxes/GetMessages", [&c](const HttpRequest& request) {
    const int64_t accountId = c.tokens.RequireAccount(request);
    ui::NewsResponse news;
    for (const InboxMessage& m : c.store.ReadInbox(accountId)) {
      ui::MessageResponse item;
      item.CreatedTime = ToTehranDateTime(TimePoint{std::chrono::seconds(m.createdAt)});
      item.Description = m.description;
      item.PageUrl = m.pageUrl;
      item.Title = m.title;
      news.Messages.push_back(std::move(item));
    }
    return OkResponse(wire::ToJson(news));
  });
}

}  // namespace dana::server::support
