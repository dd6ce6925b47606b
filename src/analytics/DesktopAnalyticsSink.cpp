/*
 * Turns each analytics call into one compact JSON object and appends it to a text file as a line
 * of its own. The reporting methods share a path: take an object stamped with time, service and
 * kind, add their own members, serialise it and pass the text to one append routine. That routine
 * opens the file anew for each line, so no handle is kept between calls.
 */
#include "analytics/DesktopAnalyticsSink.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <nlohmann/json.hpp>

#include "wire/Log.h"

namespace dana::analytics {
namespace {

using Json = nlohmann::ordered_json;

Json Line(const char* service, const char* kind) {
  Json line;
  line["time"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
  line["service"] = service;
  line["kind"] = kind;
  return line;
}

std::string Dump(const Json& line) {
  // Indent -1 keeps the object on one line. The replace handler turns invalid UTF-8 into U+FFFD,
  // where the default handler would throw.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

DesktopAnalyticsSink::DesktopAnalyticsSink(QString dataFolder, std::string deviceId)
    : dataFolder_(std::move(dataFolder)), deviceId_(std::move(deviceId)) {}

QString DesktopAnalyticsSink::FilePath() const {
  return QDir(dataFolder_).filePath(kFileName);
}

void DesktopAnalyticsSink::Activate(const ActivationConfig& config) {
  Json line = Line("app-metrics", "activate");
  line["apiKeySet"] = !config.apiKey.empty();
  line["options"] = {{"firstActivationAsUpdate", config.firstActivationAsUpdate}};
  Append(Dump(line));
}

void DesktopAnalyticsSink::ReportEvent(const std::string& name, const std::string& parametersJson) {
  Json line = Line("app-metrics", "event");
  line["name"] = name;
  // With exceptions off, malformed text yields a discarded value and is kept as a plain string:
  // {"a":1} is stored as an object, {a as the string "{a".
  Json parameters = Json::parse(parametersJson, nullptr, false);
  line["parameters"] = parameters.is_discarded() ? Json(parametersJson) : parameters;
  Append(Dump(line));
}

void DesktopAnalyticsSink::LogEvent(const std::string& name,
                                    const std::map<std::string, std::string>& parameters) {
  Json line = Line("event-log", "event");
  line["name"] = name;
  // Set before the loop so an event without parameters still carries an empty object.
  line["parameters"] = Json::object();
  for (const auto& [key, value] : parameters) line["parameters"][key] = value;
  Append(Dump(line));
}

void DesktopAnalyticsSink::DesignEvent(const std::string& name) {
  Json line = Line("game-analytics", "design");
  line["name"] = name;
  Append(Dump(line));
}

void DesktopAnalyticsSink::Append(const std::string& jsonLine) {
  QDir().mkpath(dataFolder_);
  QFile file(FilePath());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
    wire::Log(wire::LogLevel::Warning,
              "DesktopAnalyticsSink:: Append:: cannot write " + FilePath().toStdString());
    return;
  }
  file.write(jsonLine.data(), static_cast<qint64>(jsonLine.size()));
  file.write("\n");
}

}  // namespace dana::analytics
