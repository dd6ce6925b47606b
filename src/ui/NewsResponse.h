#pragma once

#include <string>
#include <vector>

#include "wire/DateTime.h"
#include "wire/Record.h"

namespace dana::ui {

// One inbox message.
struct MessageResponse {
  wire::DateTime CreatedTime;  // with offset
  std::string Description;
  std::string PageUrl;  // empty when there is none
  std::string Title;
};
DANA_RECORD(MessageResponse, (CreatedTime, "CreatedTime"), (Description, "Description"), (PageUrl, "PageUrl"),
            (Title, "Title"))

// Data of GetMessages.
struct NewsResponse {
  std::vector<MessageResponse> Messages;  // in display order
};
DANA_RECORD(NewsResponse, (Messages, "Messages"))

}  // namespace dana::ui
