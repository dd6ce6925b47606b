/*
 * Runs a real server inside the test process and makes the HTTP calls that the tests share. SetUp
 * settles the settings, then starts the log recorder, then the server; TearDown undoes this in
 * reverse. Restart replaces only the server, so the data folder, clock, code sender and log carry
 * over to the new one. The sign-in helpers go through the public API, feeding values from one
 * response into the next request.
 */
#include "ServerFixture.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "account/DeviceIdCipher.h"
#include "wire/Log.h"

namespace dana::server::testing {

LogRecorder::LogRecorder() {
  // The sink holds a pointer to this recorder, so the recorder must not move and must take the
  // sink away before it dies. The lock is there because lines may come from server threads while a
  // test reads.
  wire::SetLogSink([this](wire::LogLevel, std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
  });
}

LogRecorder::~LogRecorder() {
  wire::SetLogSink(nullptr);
}

std::vector<std::string> LogRecorder::Lines() const {
  // The copy is made under the lock, so the caller can walk through it while the server goes on
  // logging.
  std::lock_guard lock(mutex_);
  return lines_;
}

void ServerTest::SetUp() {
  std::random_device random;
  dataDir_ = std::filesystem::temp_directory_path() /
             ("dana-server-test-" + std::to_string(random()) + "-" + std::to_string(random()));
  settings_ = ProfileSettings("fast");
  // Runs after the profile is loaded, so a test's own values win over the profile's.
  Configure(settings_);
  log_ = std::make_unique<LogRecorder>();
  StartServer();
}

void ServerTest::TearDown() {
  // The pointer is null when the server's constructor threw during SetUp.
  if (server_) server_->Stop();
  server_.reset();
  // The recorder outlives the server, so lines logged during shutdown are still caught.
  log_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void ServerTest::StartServer() {
  ServerOptions options;
  // Port 0 lets the system pick a free port. It can differ after a restart, so Client() asks the
  // running server for it each time.
  options.port = 0;
  options.dataDir = dataDir_.string();
  // A copy: a later change to settings_ reaches the server only through Restart.
  options.settings = settings_;
  // The returned function points into clock_, which must outlive the server.
  options.clock = clock_.AsClock();
  options.codeSender = codes_;
  options.enableGame = EnableGame();
  server_ = std::make_unique<Server>(std::move(options));
  server_->Start();
}

void ServerTest::Restart() {
  // The old server is stopped and destroyed before the new one opens the same data folder.
  server_->Stop();
  server_.reset();
  StartServer();
}

TestResponse ServerTest::Post(const std::string& path, const nlohmann::json& body,
                              const std::string& accessToken) const {
  Headers headers;
  // An empty token sends no Authorization header at all, which is how a test makes an anonymous
  // call.
  if (!accessToken.empty()) headers.emplace_back("Authorization", "Bearer " + accessToken);
  return Client().Post(path, body.dump(), headers);
}

TestResponse ServerTest::Get(const std::string& path, const std::string& accessToken) const {
  Headers headers;
  if (!accessToken.empty()) headers.emplace_back("Authorization", "Bearer " + accessToken);
  return Client().Get(path, headers);
}

std::string ServerTest::EncryptedDevice(const std::string& deviceId) {
  // Read once and kept for all later calls. If reading throws, the next call tries again.
  static const account::CipherSettings cipher = [] {
    const char* assets = std::getenv("DANA_ASSETS_DIR");
    // An unset or empty variable falls back to the folder fixed at build time.
    std::ifstream in(std::string(assets && *assets ? assets : DANA_TEST_ASSETS_DIR) + "/config/build.json");
    std::stringstream text;
    text << in.rdbuf();
    auto settings = account::LoadCipherSettings(text.str());
    if (!settings) throw std::runtime_error("cannot read the build configuration's device cipher");
    return *settings;
  }();
  return account::EncryptDeviceId(deviceId, cipher);
}

std::string ServerTest::UrlEscape(const std::string& text) {
  std::string out;
  // Unsigned, because std::isalnum is undefined for negative values, which UTF-8 bytes above 127
  // would give as plain char.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      // Room for the percent sign, two hex digits and the terminator: a space becomes %20.
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

SignIn ServerTest::ReadTokens(const TestResponse& response) const {
  const auto envelope = response.Envelope();
  EXPECT_EQ(envelope.Result, rest::ResultCode::Ok) << response.body;
  SignIn tokens;
  // Without an object, value() would throw; the tokens stay empty instead and the failed check
  // above tells the story.
  if (envelope.Data.is_object()) {
    tokens.accessToken = envelope.Data.value("AccessToken", "");
    tokens.refreshToken = envelope.Data.value("RefreshToken", "");
  }
  return tokens;
}

SignIn ServerTest::LoginAsNewGuest(const std::string& deviceId) {
  return ReadTokens(Post(
      "/api/v1/Auth/LoginAsNewGuest",
      {{"EncryptedDeviceId", EncryptedDevice(deviceId)}, {"Platform", 1}, {"PlatformVersion", "0.1.0"}}));
}

// Goes through the password reset: ask for a code, trade it for a reset key and user id, then set
// the password. The checks use EXPECT because ASSERT cannot be used in a function that returns a
// value, so a failed step is recorded and the next one is still tried.
int64_t ServerTest::CreateMobileAccount(const std::string& phone, const std::string& password) {
  const auto forgot = Post("/api/v1/Auth/ForgotPassword", {{"MobileNumber", phone}}).Envelope();
  EXPECT_EQ(forgot.Result, rest::ResultCode::Ok);
  // The code is taken from the capturing sender, as the person would read it from the message.
  const auto verify = Post("/api/v1/Auth/VerifyLoginCode", {{"Code", codes_->LastCode(phone)},
                                                            {"LoginId", forgot.Data.value("LoginId", 0)},
                                                            {"EncryptedDeviceId", EncryptedDevice("dev-1")},
                                                            {"Platform", 1}})
                          .Envelope();
  EXPECT_EQ(verify.Result, rest::ResultCode::Ok);
  const auto set =
      Post("/api/v1/Auth/SetNewPassword", {{"NewPassword", password},
                                           {"ResetPasswordKey", verify.Data.value("ResetPasswordKey", "")},
                                           {"UserId", verify.Data.value("UserId", 0)}})
          .Envelope();
  EXPECT_EQ(set.Result, rest::ResultCode::Ok);
  return verify.Data.value("UserId", int64_t{0});
}

TestResponse ServerTest::Login(const std::string& phone, const std::string& password,
                               const std::string& deviceId) {
  return Post("/api/v1/Auth/Login", {{"EncryptedDeviceId", EncryptedDevice(deviceId)},
                                     {"MobileNumber", phone},
                                     {"Password", password},
                                     {"Platform", 1},
                                     {"PlatformVersion", "0.1.0"}});
}

}  // namespace dana::server::testing
