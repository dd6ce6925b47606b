#include "app/LoggerManager.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <optional>

#include "app/CredentialMask.h"
#include "app/LogFile.h"
#include "app/SystemInfo.h"

#ifdef Q_OS_ANDROID
#include <android/log.h>
#endif

namespace dana::app {

using wire::LogLevel;

namespace {

constexpr int kChannelCount = 6;

int Index(LogLevel level) {
  return static_cast<int>(level);
}

const char* Tag(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "INFO";
    case LogLevel::Warning:
      return "WARNING";
    case LogLevel::Error:
      return "ERROR";
    case LogLevel::NetworkInfo:
      return "NET INFO";
    case LogLevel::NetworkWarning:
      return "NET WARNING";
    case LogLevel::NetworkError:
      return "NET ERROR";
  }
  return "?";
}

#ifdef Q_OS_ANDROID
int AndroidPriority(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
    case LogLevel::NetworkInfo:
      return ANDROID_LOG_INFO;
    case LogLevel::Warning:
    case LogLevel::NetworkWarning:
      return ANDROID_LOG_WARN;
    default:
      return ANDROID_LOG_ERROR;
  }
}
#endif

// The core whose sink wire::Log currently holds, so that a destroyed logger removes only its own.
std::atomic<const void*> g_installedCore{nullptr};

QString ContextName(const QObject* context) {
  if (!context) return {};
  const QString name = context->objectName();
  const QString type = QString::fromLatin1(context->metaObject()->className());
  return name.isEmpty() ? type : type + QLatin1Char(' ') + name;
}

}  // namespace

bool LogChannels::IsOn(LogLevel level) const {
  switch (level) {
    case LogLevel::Info:
      return info;
    case LogLevel::Warning:
      return warning;
    case LogLevel::Error:
      return error;
    case LogLevel::NetworkInfo:
      return networkInfo;
    case LogLevel::NetworkWarning:
      return networkWarning;
    case LogLevel::NetworkError:
      return networkError;
  }
  return false;
}

LogChannels LogChannels::FromBuildConfig(const QString& buildJsonPath, QString* error) {
  LogChannels channels;
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    return channels;
  };
  QFile file(buildJsonPath);
  if (!file.open(QIODevice::ReadOnly)) return fail(buildJsonPath + QStringLiteral(": ") + file.errorString());
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
  if (!doc.isObject()) return fail(buildJsonPath + QStringLiteral(": ") + parseError.errorString());
  const QJsonObject switches = doc.object().value(QStringLiteral("logChannels")).toObject();
  auto read = [&](const char* name, bool& slot) { slot = switches.value(QLatin1String(name)).toBool(slot); };
  read("info", channels.info);
  read("warning", channels.warning);
  read("error", channels.error);
  read("networkInfo", channels.networkInfo);
  read("networkWarning", channels.networkWarning);
  read("networkError", channels.networkError);
  if (error) error->clear();
  return channels;
}

// State shared by the logger object and the sink it installs in wire::Log.
struct LoggerManager::Core {
  std::array<std::atomic<bool>, kChannelCount> on{};
  const bool toStandardError;
  std::mutex mutex;  // guards file and the order of written lines
  std::optional<LogFile> file;
  bool fileFailureReported = false;

  explicit Core(const LoggerSettings& s) : toStandardError(s.toStandardError) {
    Set(s.channels);
    if (!s.dataDir.isEmpty())
      file.emplace(s.dataDir + QStringLiteral("/logs/dana.log"), s.maxFileBytes, s.keptFiles);
  }

  void Set(const LogChannels& c) {
    for (LogLevel l : {LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::NetworkInfo,
                       LogLevel::NetworkWarning, LogLevel::NetworkError})
      on[Index(l)].store(c.IsOn(l), std::memory_order_relaxed);
  }

  bool IsOn(LogLevel level) const { return on[Index(level)].load(std::memory_order_relaxed); }

  // `text` is already masked.
  void Emit(LogLevel level, const QString& text) {
    const QByteArray body = text.toUtf8();
    std::lock_guard lock(mutex);
    const QByteArray entry = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toLatin1() + " [" +
                             Tag(level) + "] " + body + '\n';
    if (toStandardError) {
#ifdef Q_OS_ANDROID
      __android_log_write(AndroidPriority(level), "Dana", body.constData());
#else
      std::fwrite(entry.constData(), 1, static_cast<size_t>(entry.size()), stderr);
      std::fflush(stderr);
#endif
    }
    if (file && !file->Append(entry) && !fileFailureReported) {
      fileFailureReported = true;  // reported once; the channels keep writing to standard error
      const QByteArray note = "LoggerManager:: Write:: cannot write the log file " + file->Path().toUtf8() +
                              ": " + file->LastError().toUtf8() + '\n';
      std::fwrite(note.constData(), 1, static_cast<size_t>(note.size()), stderr);
    }
  }
};

LoggerManager::LoggerManager(LoggerSettings settings, QObject* parent)
    : QObject(parent), core_(std::make_shared<Core>(settings)) {}

LoggerManager::~LoggerManager() {
  const void* mine = core_.get();
  if (sinkInstalled_ && g_installedCore.compare_exchange_strong(mine, nullptr)) wire::SetLogSink({});
}

void LoggerManager::OnSingletonReady() {
  InstallWireSink();
}

void LoggerManager::InstallWireSink() {
  std::shared_ptr<Core> core = core_;
  wire::SetLogSink([core](LogLevel level, std::string_view line) {
    if (!core->IsOn(level) || line.empty()) return;
    core->Emit(level, MaskCredentials(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()))));
  });
  g_installedCore.store(core_.get());
  sinkInstalled_ = true;
}

void LoggerManager::WritePlain(LogLevel level, const QString& message, const QObject* context) {
  if (!core_->IsOn(level) || message.isEmpty()) return;
  QString text = MaskCredentials(message);
  if (context) text += QStringLiteral("  [context: ") + ContextName(context) + QLatin1Char(']');
  core_->Emit(level, text);
}

void LoggerManager::WriteNetwork(LogLevel level, const QString& message, const QString& json) {
  if (!core_->IsOn(level) || message.isEmpty()) return;
  core_->Emit(level, MaskCredentials(message) + QStringLiteral("\nJson: ") + MaskCredentials(json));
}

void LoggerManager::LogInfo(const QString& message, const QObject* context) {
  WritePlain(LogLevel::Info, message, context);
}
void LoggerManager::LogWarning(const QString& message, const QObject* context) {
  WritePlain(LogLevel::Warning, message, context);
}
void LoggerManager::LogError(const QString& message, const QObject* context) {
  WritePlain(LogLevel::Error, message, context);
}
void LoggerManager::LogNetworkInfo(const QString& message, const QString& json) {
  WriteNetwork(LogLevel::NetworkInfo, message, json);
}
void LoggerManager::LogNetworkWarning(const QString& message, const QString& json) {
  WriteNetwork(LogLevel::NetworkWarning, message, json);
}
void LoggerManager::LogNetworkError(const QString& message, const QString& json) {
  WriteNetwork(LogLevel::NetworkError, message, json);
}

void LoggerManager::Write(LogLevel level, std::string_view utf8Line) {
  if (!core_->IsOn(level) || utf8Line.empty()) return;
  core_->Emit(level,
              MaskCredentials(QString::fromUtf8(utf8Line.data(), static_cast<qsizetype>(utf8Line.size()))));
}

bool LoggerManager::IsInfoLogsActive() const {
  return core_->IsOn(LogLevel::Info);
}

LogChannels LoggerManager::Channels() const {
  LogChannels c;
  c.info = core_->IsOn(LogLevel::Info);
  c.warning = core_->IsOn(LogLevel::Warning);
  c.error = core_->IsOn(LogLevel::Error);
  c.networkInfo = core_->IsOn(LogLevel::NetworkInfo);
  c.networkWarning = core_->IsOn(LogLevel::NetworkWarning);
  c.networkError = core_->IsOn(LogLevel::NetworkError);
  return c;
}

void LoggerManager::SetChannels(const LogChannels& channels) {
  core_->Set(channels);
}

void LoggerManager::SetPopupOpener(PopupOpener opener) {
  popupOpener_ = std::move(opener);
}

void LoggerManager::ShowPopup(const QString& message, std::function<void()> onClick) {
  if (!popupOpener_) {
    LogWarning(QStringLiteral("LoggerManager:: ShowPopup:: no popup available for: ") + message);
    return;
  }
  popupOpener_(message, std::move(onClick));
}

QString LoggerManager::GetSystemInfo() const {
  return app::GetSystemInfo();
}

QString LoggerManager::LogFilePath() const {
  return core_->file ? core_->file->Path() : QString();
}

}  // namespace dana::app
