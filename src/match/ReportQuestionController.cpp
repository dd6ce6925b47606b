/*
 * Opens the report popup for a question and sends the chosen reason. Open creates the popup and
 * hands it the question id; a press then goes through Report, which passes the id and reason to
 * the replaced sender or, without one, to the support service. The thanks do not depend on the
 * outcome.
 */
#include "match/ReportQuestionController.h"

#include "app/InfoManager.h"
#include "app/NetworkClient.h"
#include "engine/Strings.h"
#include "rest/ServiceHandler.h"
#include "ui/AudioManager.h"
#include "ui/PopupLayer.h"
#include "ui/SupportService.h"

namespace dana::match {

namespace {

// A function-local static is built on first use, so SetSender works at any point of start-up.
ReportQuestionController::Sender& CurrentSender() {
  static ReportQuestionController::Sender sender;
  return sender;
}

void SendThroughSupport(std::int32_t questionId, ui::QuestionReportType type) {
  auto* client = app::NetworkClient::Instance();
  auto handler = client ? client->SharedServiceHandler() : nullptr;
  // Without a client or handler the report is dropped silently.
  if (!handler) return;
  // The callback ignores the result; its captured handler keeps the service handler alive as long
  // as the callback exists.
  handler->SupportService().ReportQuestion(questionId, type, [handler](const rest::RequestResult<bool>&) {});
}

}  // namespace

void ReportQuestionController::SetSender(Sender sender) {
  CurrentSender() = std::move(sender);
}

ReportQuestionController* ReportQuestionController::Open(std::int32_t questionId) {
  auto* layer = ui::PopupLayer::Current();
  if (!layer) return nullptr;
  auto* popup = layer->CreateAs<ReportQuestionController>(
      ui::PopupLayer::TemplateUrl(QStringLiteral("ReportQuestionPopup.qml")));
  if (popup) popup->Setup(questionId);
  return popup;
}

void ReportQuestionController::Setup(std::int32_t questionId) {
  questionId_ = questionId;
  emit questionIdChanged();
}

void ReportQuestionController::Report(ui::QuestionReportType type) {
  if (reported_) return;  // one report per popup
  // Set before anything is sent, so a second press during the calls below returns at once.
  reported_ = true;
  if (auto* audio = ui::AudioManager::Instance()) audio->PlayClickSFX();
  if (CurrentSender()) {
    CurrentSender()(questionId_, type);
  } else {
    SendThroughSupport(questionId_, type);
  }
  if (auto* info = app::InfoManager::Instance()) {
    info->OpenPopup(engine::Strings::Get(QStringLiteral("ReportQuestion_UI"),
                                         QStringLiteral("REPORT_QUESTION_SUBMITTED")),
                    {}, true, std::nullopt);
  }
  Close();
}

}  // namespace dana::match
