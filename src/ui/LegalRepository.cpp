/*
 * Requests the privacy policy with a GET through a ServiceHandler held by reference, which must
 * outlive the repository; the callback is moved into that request.
 */
#include "ui/LegalRepository.h"

namespace dana::ui {

using rest::ServiceHandler;

void LegalRepository::GetPrivacyPolicy(rest::ResultCallback<PrivacyPolicyResponse> callback) {
  ServiceHandler::LogNetworkInfo("LegalRepository:: GetPrivacyPolicy:: Get privacy policy request sent!");
  requestHandler.GetRequest<PrivacyPolicyResponse>("/api/v1/Legal/GetPrivacyPolicy", std::nullopt,
                                                   std::move(callback), true);
}

}  // namespace dana::ui
