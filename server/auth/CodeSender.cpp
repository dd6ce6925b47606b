/*
 * Masks phone numbers and writes one-time codes to the server log in place of an SMS.
 */
#include "auth/CodeSender.h"

#include "wire/Log.h"

namespace dana::server {

std::string MaskPhoneNumber(const std::string& phoneNumber) {
  // Up to eight characters, the first and last four would reveal the whole number, so all are
  // starred.
  if (phoneNumber.size() <= 8) return std::string(phoneNumber.size(), '*');
  return phoneNumber.substr(0, 4) + std::string(phoneNumber.size() - 8, '*') +
         phoneNumber.substr(phoneNumber.size() - 4);
}

void LogCodeSender::Send(const std::string& phoneNumber, const std::string& code) {
  wire::Log(wire::LogLevel::Info,
            "LogCodeSender:: Send:: development code sender, no SMS sent: the code for " +
                MaskPhoneNumber(phoneNumber) + " is " + code);
}

}  // namespace dana::server
