#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/Singleton.h"
#include "wire/Log.h"

namespace dana::app {

// One switch per log channel.
struct LogChannels {
  bool info = true;
  bool warning = true;
  bool error = true;
  bool networkInfo = true;
  bool networkWarning = true;
  bool networkError = true;

  bool IsOn(wire::LogLevel level) const;

  // Reads the "logChannels" object of the build configuration (assets/config/build.json).
  // A missing file, member or switch leaves that switch on; `error` (when given) receives
  // the reason the file could not be used.
  static LogChannels FromBuildConfig(const QString& buildJsonPath, QString* error = nullptr);
};

struct LoggerSettings {
  LogChannels channels;
  // Folder of the log file ("<dataDir>/logs/dana.log"); empty writes no file.
  QString dataDir;
  qint64 maxFileBytes = 1024 * 1024;
  int keptFiles = 3;  // rotations kept beside the current file
  bool toStandardError = true;
};

// The process-wide logger: six switchable channels (info, warning, error, network info,
// network warning, network error). Every line goes to standard error (the system log on
// Android) and to a size-bounded rotating file in the data folder. Credentials are masked
// in the message and in the JSON text before the line is formed. Safe from any thread:
// each line is written whole, lines of one thread keep their order.
//
// When it becomes the instance it is also the sink of the Qt-free log (wire::Log), so
// lines of the shared library and of the in-process server land in the same channels.
class LoggerManager : public QObject, public engine::Singleton<LoggerManager> {
  Q_OBJECT

 public:
  using PopupOpener = std::function<void(const QString& message, std::function<void()> onClick)>;

  explicit LoggerManager(LoggerSettings settings = {}, QObject* parent = nullptr);
  ~LoggerManager() override;

  // Plain channels; `context` optionally names the object the line is about.
  void LogInfo(const QString& message, const QObject* context = nullptr);
  void LogWarning(const QString& message, const QObject* context = nullptr);
  void LogError(const QString& message, const QObject* context = nullptr);

  // Network channels: the message, a line break, "Json: " and the JSON text (if any).
  void LogNetworkInfo(const QString& message, const QString& json = {});
  void LogNetworkWarning(const QString& message, const QString& json = {});
  void LogNetworkError(const QString& message, const QString& json = {});

  // One already formed line of a channel (what the Qt-free log hands over).
  void Write(wire::LogLevel level, std::string_view utf8Line);

  bool IsInfoLogsActive() const;
  LogChannels Channels() const;
  void SetChannels(const LogChannels& channels);

  // Opens an information popup with `message`; the UI layer provides the opener.
  void SetPopupOpener(PopupOpener opener);
  void ShowPopup(const QString& message, std::function<void()> onClick = {});

  // The multi-line device report (see SystemInfo.h).
  Q_INVOKABLE QString GetSystemInfo() const;

  // The current log file (empty when none is written).
  QString LogFilePath() const;

  // Makes this logger the sink of wire::Log (done when it becomes the instance).
  void InstallWireSink();

 protected:
  void OnSingletonReady() override;

 private:
  struct Core;
  void WritePlain(wire::LogLevel level, const QString& message, const QObject* context);
  void WriteNetwork(wire::LogLevel level, const QString& message, const QString& json);

  std::shared_ptr<Core> core_;  // shared with the installed sink, which may outlive this object
  PopupOpener popupOpener_;
  bool sinkInstalled_ = false;
};

}  // namespace dana::app
