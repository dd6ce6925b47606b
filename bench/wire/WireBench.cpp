// Cost of the record mapping on the two hottest paths: reading the full match state the game
// hub pushes after every change, and writing a sign-in body.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "account/DeviceIdCipher.h"
#include "account/LoginDto.h"
#include "match/GameModel.h"
#include "wire/Record.h"

namespace {

std::string GameModelText() {
  std::ifstream file(std::string(DANA_WIRE_FIXTURES) + "/game_model_question.json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Text to record: JSON parse plus mapping.
void BM_ReadGameModelQuestionPhase8Players(benchmark::State& state) {
  const std::string text = GameModelText();
  for (auto _ : state) {
    auto game = dana::wire::FromJsonText<dana::match::GameModel>(text);
    if (!game.ok || game.value.Players.size() != 8) state.SkipWithError("fixture not read");
    benchmark::DoNotOptimize(game);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadGameModelQuestionPhase8Players);

// The mapping alone, from an already parsed document.
void BM_MapGameModelFromParsedJson(benchmark::State& state) {
  const auto json = dana::wire::Json::parse(GameModelText());
  for (auto _ : state) {
    auto game = dana::wire::ReadRecord<dana::match::GameModel>(json);
    benchmark::DoNotOptimize(game);
  }
}
BENCHMARK(BM_MapGameModelFromParsedJson);

// The JSON parse alone, for comparison.
void BM_ParseGameModelJsonOnly(benchmark::State& state) {
  const std::string text = GameModelText();
  for (auto _ : state) {
    auto json = dana::wire::Json::parse(text, nullptr, false);
    benchmark::DoNotOptimize(json);
  }
}
BENCHMARK(BM_ParseGameModelJsonOnly);

dana::account::LoginDto SampleLogin() {
  return dana::account::LoginDto{
      .EncryptedDeviceId = "Yx2BdOWXTXTPCuCymFzSOi4vVRYxkAfNyWLLtivNOGhY/bmgldM6hFDLTP1wrDXe",
      .PhoneNumber = "09121234567",
      .Password = "a-password",
      .PlatformVersion = "1.2.0",
      .Platform = dana::app::Platform::AndroidCafeBazaar,
      .AppMetricaUuid = "3f0c7d21-58ae-4b9c-92d4-e6a1c0f85b37"};
}

// Record to indented text, as a request body is written.
void BM_WriteLoginDto(benchmark::State& state) {
  const auto login = SampleLogin();
  for (auto _ : state) {
    auto text = dana::wire::ToJsonText(login);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_WriteLoginDto);

// Encrypting a device identifier (key derivation + AES), done once per sign-in call.
void BM_EncryptDeviceId(benchmark::State& state) {
  const dana::account::CipherSettings settings{"TriviaSealPhrases", "morvekt51627qz08", "pn62wut07rhx95fe"};
  for (auto _ : state) {
    auto text = dana::account::EncryptDeviceId("a1b2c3d4e5f60718293a4b5c6d7e8f90", settings);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_EncryptDeviceId);

}  // namespace

BENCHMARK_MAIN();
