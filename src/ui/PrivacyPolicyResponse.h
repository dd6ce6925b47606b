/*
 * Holds one text, which DANA_RECORD pairs with the wire name PrivacyPolicy.
 */
#pragma once

#include <string>

#include "wire/Record.h"

namespace dana::ui {

struct PrivacyPolicyResponse {
  std::string PrivacyPolicy;  // shown unchanged
};
DANA_RECORD(PrivacyPolicyResponse, (PrivacyPolicy, "PrivacyPolicy"))

}  // namespace dana::ui
