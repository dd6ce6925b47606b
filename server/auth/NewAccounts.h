#pragma once

#include "config/Settings.h"
#include "store/Store.h"

namespace dana::server {

// A guest account's starting values: a generated name ("مهمان" and five Persian digits by
// default), the starting avatar, coins and gems.
NewAccount NewGuestAccount(const NewAccountSettings& settings, int64_t now);

// The same for an account created from a verified mobile number.
NewAccount NewMobileAccount(const NewAccountSettings& settings, int64_t now);

}  // namespace dana::server
