#include "ui/AudioBackend.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QtGlobal>
#include <cstdio>

#include "ui/AudioQtBackend.h"
#include "wire/Log.h"

namespace dana::ui {
namespace {

// While the audio outputs are probed, Qt's own complaint about an absent sound server is
// dropped (AudioManager reports the missing output itself, once); every other message goes
// to the handler that was in place.
QtMessageHandler g_previousHandler = nullptr;

void ProbeMessageFilter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("PulseAudioService:"))) return;
  if (g_previousHandler) {
    g_previousHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

}  // namespace

void PrepareAudioBackend() {
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

bool HasAudioOutput() {
  PrepareAudioBackend();
  g_previousHandler = qInstallMessageHandler(ProbeMessageFilter);
  const bool any = !QMediaDevices::audioOutputs().isEmpty();
  qInstallMessageHandler(g_previousHandler);
  g_previousHandler = nullptr;
  return any;
}

std::unique_ptr<IAudioBackend> CreateDefaultAudioBackend(const std::function<bool()>& hasOutput) {
  PrepareAudioBackend();
  if (hasOutput && !hasOutput()) {
    wire::Log(wire::LogLevel::Warning,
              "AudioManager:: Start:: No audio output device found; sounds and music are off.");
    return std::make_unique<SilentAudioBackend>();
  }
  return std::make_unique<QtAudioBackend>();
}

}  // namespace dana::ui
