/*
 * Runs the boot of the loading scene: places the services, publishes the version text, then starts
 * two tasks side by side, one that reveals the loading text and one that runs the installed boot
 * steps. The steps are a process-wide function pointer, read only after the first wait, so they
 * can be installed until then. GetStartupData fetches the start-up record and stores it before
 * reporting completion.
 */
#include "app/Init.h"

#include "app/AppInfo.h"
#include "app/AppServices.h"
#include "app/CheckForUpdate.h"
#include "app/DataHolder.h"
#include "app/NetworkClient.h"
#include "app/StartupService.h"
#include "rest/ServiceHandler.h"
#include "text/PersianNumbers.h"
#include "ui/LoadingUI.h"
#include "wire/Log.h"

namespace dana::app {
namespace {

Init::BootSteps& Steps() {
  static Init::BootSteps steps = nullptr;
  return steps;
}

}  // namespace

void Init::SetBootSteps(BootSteps steps) {
  Steps() = steps;
}

Init::Init(QObject* parent) : QObject(parent) {}

Init::~Init() {
  // Both tasks use this object's members when they resume, so they must be cancelled before those
  // members go away.
  tasks_.CancelAll();
}

void Init::Start() {
  if (started_) return;
  // Set before any work, so a second call can't place the services or start the tasks again.
  started_ = true;

  CreateServices(this);
  if (ui::LoadingUI* loading = ui::LoadingUI::Instance()) loading->HideLoading();

  // Qt lays out bidirectional text itself, so the version is not reversed for display: the
  // digits of "0.1.0" stay in reading order inside a right-to-left line.
  versionText_ =
      QString::fromStdString(text::PersianNumbersUtils::ToPersianNumbers(ApplicationVersion().toStdString()));
  emit versionTextChanged();

  SetLoadingTextVisible(false);
  tasks_.Start(ShowLoadingTextLater());
  tasks_.Start(Boot());
}

engine::Task Init::ShowLoadingTextLater() {
  co_await engine::Seconds(kLoadingTextDelay);
  SetLoadingTextVisible(true);
}

engine::Task Init::Boot() {
  co_await engine::Seconds(kFirstStepDelay);
  if (BootSteps steps = Steps()) {
    co_await steps(*this);
  } else {
    wire::Log(wire::LogLevel::Info,
              "Init:: Boot:: no network steps installed; staying on the loading screen");
  }
  // Reached once the awaited steps have finished, and also when none are installed.
  bootStepsDone_ = true;
}

CheckForUpdate* Init::CheckforUpdate() {
  // The guarded pointer turns null if the checker is destroyed, and the next read then makes a new
  // one. It is assigned before the signal, so a binding that reads the property again gets the
  // same object.
  if (!checkforUpdate_) {
    checkforUpdate_ = new CheckForUpdate(this);
    emit checkforUpdateChanged();
  }
  return checkforUpdate_;
}

void Init::SetCheckforUpdate(CheckForUpdate* checker) {
  if (checkforUpdate_ == checker) return;
  checkforUpdate_ = checker;
  emit checkforUpdateChanged();
}

void Init::GetStartupData(std::function<void()> onComplete) {
  NetworkClient* client = NetworkClient::Instance();
  rest::ServiceHandler* handler = client ? client->ServiceHandler() : nullptr;
  if (!handler) {
    wire::Log(wire::LogLevel::Error, "Init:: GetStartupData:: no REST pipeline");
    return;
  }
  // The reply may arrive after the boot scene is gone; the data is then still stored, but
  // `onComplete` is skipped.
  QPointer<Init> self(this);
  handler->StartupService().GetStartup(
      [self, onComplete = std::move(onComplete)](const rest::RequestResult<StartupResponse>& result) {
        if (DataHolder* holder = DataHolder::Instance()) {
          holder->AddLoadedData(result.Data);
          holder->SetStartup(result.Data);
        }
        if (self && onComplete) onComplete();
      });
}

void Init::SetLoadingTextVisible(bool visible) {
  if (loadingTextVisible_ == visible) return;
  loadingTextVisible_ = visible;
  emit loadingTextVisibleChanged();
}

}  // namespace dana::app
