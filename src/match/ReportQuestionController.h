#pragma once

#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>

#include "ui/BasePopup.h"
#include "ui/ReportDtos.h"

namespace dana::match {

// The popup that reports the question on show: four reasons, each sends the report without
// waiting for its answer, thanks the player and closes the popup.
class ReportQuestionController : public ui::BasePopup {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int questionId READ QuestionId NOTIFY questionIdChanged)

 public:
  using Sender = std::function<void(std::int32_t questionId, ui::QuestionReportType type)>;

  explicit ReportQuestionController(QQuickItem* parent = nullptr) : BasePopup(parent) {}

  void Setup(std::int32_t questionId);
  Q_INVOKABLE void Report_WrongQuestion() { Report(ui::QuestionReportType::WrongQuestion); }
  Q_INVOKABLE void Report_WrongAnswer() { Report(ui::QuestionReportType::WrongAnswer); }
  Q_INVOKABLE void Report_Offensive() { Report(ui::QuestionReportType::Offensive); }
  Q_INVOKABLE void Report_Other() { Report(ui::QuestionReportType::Other); }

  int QuestionId() const { return questionId_; }

  // How a report is sent (the support service of the network client unless replaced).
  static void SetSender(Sender sender);
  // Opens the popup on the window's popup layer for a question; null without a layer.
  static ReportQuestionController* Open(std::int32_t questionId);

 signals:
  void questionIdChanged();

 private:
  void Report(ui::QuestionReportType type);
  std::int32_t questionId_ = 0;
  bool reported_ = false;
};

}  // namespace dana::match
