/*
 * Sends named events to two analytics services, each with a JSON snapshot of the loaded account.
 * The snapshot is read from the data holder at the moment of sending, so nothing is cached between
 * events.
 */
#include "analytics/GameEvents.h"

#include "account/CryptographyService.h"
#include "analytics/Analytics.h"
#include "app/DataHolder.h"
#include "wire/Record.h"

namespace dana::analytics {
namespace {

// The account snapshot the match events carry.
struct CommonParametersDto {
  std::int64_t AccountId = 0;
  std::string DeviceId;
  std::string Name;
  std::int32_t Cup = 0;
  std::int32_t Level = 0;
  std::int32_t Coin = 0;
  std::int32_t Gem = 0;
};
DANA_RECORD(CommonParametersDto, (AccountId, "AccountId"), (DeviceId, "DeviceId"), (Name, "Name"),
            (Cup, "Cup"), (Level, "Level"), (Coin, "Coin"), (Gem, "Gem"))

}  // namespace

std::string EventsHub::GetCommonParameters() {
  CommonParametersDto dto;
  dto.DeviceId = account::CryptographyService::DeviceUniqueIdentifier().toStdString();
  const app::DataHolder* holder = app::DataHolder::Instance();
  // Either the holder or its account can be null. The defaults then stay (numbers 0, name empty)
  // and only the device identifier is filled in.
  if (const app::GameDataResponse::Account* account = holder ? holder->Account() : nullptr) {
    dto.AccountId = account->Id;
    dto.Name = account->DisplayName;
    // The member sent as "Cup" carries the account's season score.
    dto.Cup = account->SeasonScore;
    dto.Level = account->Level;
    dto.Coin = account->Coins;
    dto.Gem = account->Gems;
  }
  return wire::ToJsonText(dto);
}

void GameEvents::Send(const std::string& name) {
  Analytics::ReportEvent(name, EventsHub::GetCommonParameters());
  Analytics::LogEvent(name, {{"CommonParameters", EventsHub::GetCommonParameters()}});
}

void GameEvents::GameStart() {
  Send(kGameStart);
}

void GameEvents::GameEnd() {
  Send(kGameEnd);
}

}  // namespace dana::analytics
