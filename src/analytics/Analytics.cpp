#include "analytics/Analytics.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "engine/Assets.h"
#include "wire/Log.h"

namespace dana::analytics {
namespace {

std::unique_ptr<IAnalyticsSink>& SinkSlot() {
  static std::unique_ptr<IAnalyticsSink> sink;
  return sink;
}

}  // namespace

void Analytics::SetSink(std::unique_ptr<IAnalyticsSink> sink) {
  SinkSlot() = std::move(sink);
}

IAnalyticsSink* Analytics::Sink() {
  return SinkSlot().get();
}

std::string Analytics::BuildApiKey() {
  static const std::string key = [] {
    QFile file(engine::AssetPath(QStringLiteral("config/build.json")));
    std::string value;
    if (file.open(QIODevice::ReadOnly)) {
      value = QJsonDocument::fromJson(file.readAll())
                  .object()
                  .value(QStringLiteral("analyticsApiKey"))
                  .toString()
                  .toStdString();
    }
    if (value.empty())
      wire::Log(wire::LogLevel::Error,
                "Analytics:: BuildApiKey:: the build configuration has no analyticsApiKey");
    return value;
  }();
  return key;
}

void Analytics::Activate(bool firstActivationAsUpdate) {
  if (IAnalyticsSink* sink = Sink()) sink->Activate({BuildApiKey(), firstActivationAsUpdate});
}

void Analytics::ReportEvent(const std::string& name, const std::string& parametersJson) {
  if (IAnalyticsSink* sink = Sink()) sink->ReportEvent(name, parametersJson);
}

void Analytics::LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
  if (IAnalyticsSink* sink = Sink()) sink->LogEvent(name, parameters);
}

void Analytics::DesignEvent(const std::string& name) {
  if (IAnalyticsSink* sink = Sink()) sink->DesignEvent(name);
}

std::string Analytics::DeviceId() {
  IAnalyticsSink* sink = Sink();
  return sink ? sink->DeviceId() : std::string();
}

}  // namespace dana::analytics
