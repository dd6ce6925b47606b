#pragma once

#include <memory>

#include "ui/LegalRepository.h"

namespace dana::ui {

// Adds nothing to the repository's operations.
class ILegalService : public ILegalRepository2 {};

// Forwards every call to its LegalRepository unchanged.
class LegalService : public ILegalService {
 public:
  explicit LegalService(rest::ServiceHandler& requestHandler)
      : requestHandler(requestHandler), _repository(std::make_unique<LegalRepository>(requestHandler)) {}

  void GetPrivacyPolicy(rest::ResultCallback<PrivacyPolicyResponse> callback) override {
    _repository->GetPrivacyPolicy(std::move(callback));
  }

 private:
  rest::ServiceHandler& requestHandler;
  std::unique_ptr<ILegalRepository2> _repository;
};

}  // namespace dana::ui
