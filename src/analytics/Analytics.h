#pragma once

#include <QString>
#include <map>
#include <memory>
#include <string>

namespace dana::analytics {

// How the app-metrics service is activated once per boot. Every option not named here keeps
// the service's default.
struct ActivationConfig {
  std::string apiKey;
  // First activation counts as an app update: off on the sign-in path, on when a stored
  // sign-in was resumed.
  bool firstActivationAsUpdate = false;
};

// The three outside analytics services as one seam: the app-metrics service (activation and
// reported events with a JSON text of parameters), the event-logging service (events with
// string parameters) and the game-analytics service (plain design-event names). Nothing is
// awaited; delivery is the sink's business.
class IAnalyticsSink {
 public:
  virtual ~IAnalyticsSink() = default;
  virtual void Activate(const ActivationConfig& config) = 0;
  virtual void ReportEvent(const std::string& name, const std::string& parametersJson) = 0;
  virtual void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) = 0;
  virtual void DesignEvent(const std::string& name) = 0;
  // The app-metrics service's identifier of this installation (sent with sign-in as
  // "AppMetricaUuid"); empty when the service has none.
  virtual std::string DeviceId() = 0;
};

// The process-wide entry to the analytics services (main thread). Until a sink is installed
// every call is dropped silently, so code and tests that do not care need nothing.
class Analytics {
 public:
  // Replaces the sink (null: none).
  static void SetSink(std::unique_ptr<IAnalyticsSink> sink);
  static IAnalyticsSink* Sink();

  // Activates the app-metrics service with the build's API key ("analyticsApiKey" of
  // assets/config/build.json) and the one option.
  static void Activate(bool firstActivationAsUpdate);
  static void ReportEvent(const std::string& name, const std::string& parametersJson);
  static void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
  // A game-analytics design event, for instance "Match:Match-Found".
  static void DesignEvent(const std::string& name);
  static std::string DeviceId();

  // The build's API key (read once; empty with an error line when the file has none).
  static std::string BuildApiKey();
};

}  // namespace dana::analytics
