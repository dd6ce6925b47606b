/*
 * Sends the inbox request as a GET through the ServiceHandler and moves the caller's callback into
 * it.
 */
#include "ui/NewsRepository.h"

namespace dana::ui {

using rest::ServiceHandler;

void NewsRepository::GetMessages(rest::ResultCallback<NewsResponse> callback) {
  ServiceHandler::LogNetworkInfo("NewsRepository:: GetMessages:: Get messages request sent!");
  requestHandler.GetRequest<NewsResponse>("/api/v1/Inboxes/GetMessages", std::move(callback));
}

}  // namespace dana::ui
