#pragma once

#include <string>

namespace dana::server {

// Delivers a one-time code to a mobile number. A real SMS gateway is one implementation;
// the default writes the code to the server log for development.
class CodeSender {
 public:
  virtual ~CodeSender() = default;
  virtual void Send(const std::string& phoneNumber, const std::string& code) = 0;
};

// The development sender: no message leaves the machine; the code goes to the server log in
// one line that says it comes from the development sender.
class LogCodeSender final : public CodeSender {
 public:
  void Send(const std::string& phoneNumber, const std::string& code) override;
};

// "09123456789" -> "0912***6789": enough to tell numbers apart in a log.
std::string MaskPhoneNumber(const std::string& phoneNumber);

}  // namespace dana::server
