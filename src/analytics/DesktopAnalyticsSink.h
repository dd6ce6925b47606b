#pragma once

#include <QString>

#include "analytics/Analytics.h"

namespace dana::analytics {

// The desktop stand-in for the outside analytics services: every call becomes one JSON line
// appended to "analytics.jsonl" in the data folder ({"time", "service", "kind", "name",
// "parameters" | "options"}). The API key is never written, only whether one was given. The
// device identifier is this installation's stable identifier.
class DesktopAnalyticsSink final : public IAnalyticsSink {
 public:
  static inline const QString kFileName = QStringLiteral("analytics.jsonl");

  DesktopAnalyticsSink(QString dataFolder, std::string deviceId);

  void Activate(const ActivationConfig& config) override;
  void ReportEvent(const std::string& name, const std::string& parametersJson) override;
  void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override;
  void DesignEvent(const std::string& name) override;
  std::string DeviceId() override { return deviceId_; }

  QString FilePath() const;

 private:
  void Append(const std::string& jsonLine);

  QString dataFolder_;
  std::string deviceId_;
};

}  // namespace dana::analytics
