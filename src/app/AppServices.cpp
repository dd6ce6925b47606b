#include "app/AppServices.h"

#include "app/DataHolder.h"
#include "app/FPSManager.h"
#include "app/InfoManager.h"
#include "app/SceneLoader.h"
#include "ui/AudioManager.h"
#include "ui/BackHistoryManager.h"
#include "ui/LoadingUI.h"
#include "ui/OnScreenNotification.h"
#include "wallet/WealthManager.h"

namespace dana::app {

// Services of other parts of the client (network client, data holder, logger, audio,
// wallet ...) join here, in the order they depend on one another.
void CreateServices(QObject* placedIn) {
  FPSManager::Register(new FPSManager(placedIn));
  SceneLoader::Register(new SceneLoader(placedIn));
  DataHolder::Register(new DataHolder(placedIn));
  // After the save file (volumes) and the scene loader (music stops on scene changes).
  ui::AudioManager::Register(new ui::AudioManager(nullptr));
  ui::BackHistoryManager::Register(new ui::BackHistoryManager(placedIn));
  ui::LoadingUI::Register(new ui::LoadingUI(placedIn));
  ui::OnScreenNotification::Register(new ui::OnScreenNotification(placedIn));
  InfoManager::Register(new InfoManager(placedIn));
  // After the scene loader (balances reload at each menu start) and the data holder.
  wallet::WealthManager::Register(new wallet::WealthManager(placedIn));
}

void DestroyServices() {
  wallet::WealthManager::DestroyInstance();
  InfoManager::DestroyInstance();
  ui::OnScreenNotification::DestroyInstance();
  ui::LoadingUI::DestroyInstance();
  ui::BackHistoryManager::DestroyInstance();
  ui::AudioManager::DestroyInstance();
  DataHolder::DestroyInstance();
  SceneLoader::DestroyInstance();
  FPSManager::DestroyInstance();
}

}  // namespace dana::app
