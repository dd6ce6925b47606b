#pragma once

#include "rest/ServiceHandler.h"
#include "ui/PrivacyPolicyResponse.h"

namespace dana::ui {

// The legal texts; public (sent without a stored access token).
class ILegalRepository2 {
 public:
  virtual ~ILegalRepository2() = default;
  virtual void GetPrivacyPolicy(rest::ResultCallback<PrivacyPolicyResponse> callback) = 0;
};

class LegalRepository : public ILegalRepository2 {
 public:
  explicit LegalRepository(rest::ServiceHandler& requestHandler) : requestHandler(requestHandler) {}

  void GetPrivacyPolicy(rest::ResultCallback<PrivacyPolicyResponse> callback) override;

 private:
  rest::ServiceHandler& requestHandler;
};

}  // namespace dana::ui
