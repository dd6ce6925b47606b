#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Server.h"
#include "TestClient.h"

namespace dana::server::testing {

// A clock the test moves by hand; starts at the real time.
class ManualClock {
 public:
  void Advance(std::chrono::seconds by) {
    std::lock_guard lock(mutex_);
    now_ += by;
  }
  Clock AsClock() {
    return [this] {
      std::lock_guard lock(mutex_);
      return now_;
    };
  }

 private:
  std::mutex mutex_;
  TimePoint now_ = std::chrono::system_clock::now();
};

// Keeps the codes it is asked to send, so a test can type them.
class CapturingCodeSender final : public CodeSender {
 public:
  void Send(const std::string& phoneNumber, const std::string& code) override {
    std::lock_guard lock(mutex_);
    codes_[phoneNumber] = code;
    sent_.push_back(code);
  }
  std::string LastCode(const std::string& phoneNumber) {
    std::lock_guard lock(mutex_);
    return codes_[phoneNumber];
  }
  std::vector<std::string> Sent() {
    std::lock_guard lock(mutex_);
    return sent_;
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::string> codes_;
  std::vector<std::string> sent_;
};

// Every line the server logs while the fixture runs.
class LogRecorder {
 public:
  LogRecorder();
  ~LogRecorder();
  std::vector<std::string> Lines() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

struct SignIn {
  std::string accessToken;
  std::string refreshToken;
};

// An in-process server (fast profile) on a free loopback port with a temporary data folder,
// a manual clock and a capturing code sender, plus helpers for the common calls.
class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Adjusts the settings before the server starts (called by SetUp).
  virtual void Configure(Settings&) {}
  // Whether the server runs matches (which take over the hubs' game methods).
  virtual bool EnableGame() const { return true; }
  // Stops the server and starts a new one on the same data folder.
  void Restart();

  TestClient Client() const { return TestClient(server_->Port()); }
  // POST with a JSON body and, when given, a bearer token.
  TestResponse Post(const std::string& path, const nlohmann::json& body,
                    const std::string& accessToken = "") const;
  TestResponse Get(const std::string& path, const std::string& accessToken = "") const;

  // The device identifier as the client sends it (encrypted with the build configuration's cipher).
  static std::string EncryptedDevice(const std::string& deviceId);
  static std::string UrlEscape(const std::string& text);

  SignIn ReadTokens(const TestResponse& response) const;
  SignIn LoginAsNewGuest(const std::string& deviceId);
  // Creates a mobile account with a password through the code path; returns its UserId.
  int64_t CreateMobileAccount(const std::string& phone, const std::string& password);
  TestResponse Login(const std::string& phone, const std::string& password,
                     const std::string& deviceId = "dev-1");

  Settings settings_;
  ManualClock clock_;
  std::shared_ptr<CapturingCodeSender> codes_ = std::make_shared<CapturingCodeSender>();
  std::unique_ptr<LogRecorder> log_;
  std::filesystem::path dataDir_;
  std::unique_ptr<Server> server_;

 private:
  void StartServer();
};

}  // namespace dana::server::testing
