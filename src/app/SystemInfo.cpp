/*
 * Gathers facts about the machine and the client and prints them as a labelled text report.
 * CollectSystemInfo fills a SystemInfoValues from Qt, /proc, sysfs, sysconf and an OpenGL context,
 * and FormatSystemInfo turns it into lines. Empty strings and negative numbers stand for values
 * not found, and OrUnknown prints them as Unknown, so a failed lookup does not stop the report.
 * Graphics data is gathered only on the GUI thread.
 */
#include "app/SystemInfo.h"

#include <QFile>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSysInfo>
#include <QThread>
#include <thread>

#include "app/AppInfo.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace dana::app {
namespace {

QString ReadFirstLine(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readLine()).trimmed();
}

// The value of the first "name : value" line of a /proc file.
QString ProcValue(const QString& path, QLatin1String name) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine());
    if (!line.startsWith(name)) continue;
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon > 0) return line.mid(colon + 1).trimmed();
  }
  return {};
}

// Trimming drops the stray space when only one of the two is readable; with neither, the product
// type of the system stands in.
QString DeviceModel() {
  const QString vendor = ReadFirstLine(QStringLiteral("/sys/devices/virtual/dmi/id/sys_vendor"));
  const QString product = ReadFirstLine(QStringLiteral("/sys/devices/virtual/dmi/id/product_name"));
  const QString model = (vendor + QLatin1Char(' ') + product).trimmed();
  return model.isEmpty() ? QSysInfo::productType() : model;
}

// Each empty result moves on to the next source, ending with the CPU architecture.
QString Processor() {
  QString name = ProcValue(QStringLiteral("/proc/cpuinfo"), QLatin1String("model name"));
  if (name.isEmpty()) name = ProcValue(QStringLiteral("/proc/cpuinfo"), QLatin1String("Hardware"));
  return name.isEmpty() ? QSysInfo::currentCpuArchitecture() : name;
}

qint64 SystemMemoryMb() {
#if defined(Q_OS_UNIX) && defined(_SC_PHYS_PAGES)
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  // Widened before multiplying, as a 32-bit long could overflow: 4194304 pages of 4096 bytes give
  // 16384 MB.
  if (pages > 0 && pageSize > 0) return static_cast<qint64>(pages) * pageSize / (1024 * 1024);
#endif
  return -1;
}

// Asks an OpenGL context for the renderer and, where the driver tells it, the video memory.
void Graphics(SystemInfoValues& values) {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  // Qt wants an offscreen surface created on the GUI thread, so a call from another thread, or
  // without a GUI application, leaves the graphics fields as they were.
  if (!app || QThread::currentThread() != app->thread()) return;
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return;
  QOpenGLContext context;
  if (!context.create()) return;
  QOffscreenSurface surface;
  surface.setFormat(context.format());
  surface.create();
  if (!surface.isValid() || !context.makeCurrent(&surface)) return;
  QOpenGLFunctions* gl = context.functions();
  // glGetString may return null, in which case the name is left alone.
  if (const auto* renderer = reinterpret_cast<const char*>(gl->glGetString(GL_RENDERER)))
    values.graphicName = QString::fromUtf8(renderer);
  // The query is defined only by this extension. It reports kilobytes, so 8388608 becomes 8192 MB,
  // and a zero left in place is not recorded.
  if (context.hasExtension(QByteArrayLiteral("GL_NVX_gpu_memory_info"))) {
    constexpr GLenum kTotalMemoryKb = 0x9048;  // GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX
    GLint kb = 0;
    gl->glGetIntegerv(kTotalMemoryKb, &kb);
    if (kb > 0) values.graphicMemoryMb = kb / 1024;
  }
  context.doneCurrent();
}

QString OrUnknown(const QString& value) {
  return value.isEmpty() ? QStringLiteral("Unknown") : value;
}
// Zero is a real value here; only negatives mean unknown.
QString OrUnknown(qint64 value) {
  return value < 0 ? QStringLiteral("Unknown") : QString::number(value);
}

}  // namespace

SystemInfoValues CollectSystemInfo() {
  SystemInfoValues v;
  v.clientVersion = ApplicationVersion();
  v.deviceModel = DeviceModel();
  v.deviceName = QSysInfo::machineHostName();
  v.deviceId = QString::fromLatin1(QSysInfo::machineUniqueId());
  v.operatingSystem = QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() +
                      QLatin1Char(' ') + QSysInfo::kernelVersion() + QLatin1Char(')');
  v.processor = Processor();
  const unsigned cores = std::thread::hardware_concurrency();
  // hardware_concurrency returns 0 when it cannot tell, which is turned into the -1 that prints as
  // Unknown.
  v.processorCount = cores > 0 ? static_cast<int>(cores) : -1;
  v.systemMemoryMb = SystemMemoryMb();
  Graphics(v);
  return v;
}

QString FormatSystemInfo(const SystemInfoValues& v) {
  const QString lines[] = {
      QStringLiteral("Client Version: ") + OrUnknown(v.clientVersion),
      QStringLiteral("Device Model: ") + OrUnknown(v.deviceModel),
      QStringLiteral("Device Name: ") + OrUnknown(v.deviceName),
      QStringLiteral("Device ID: ") + OrUnknown(v.deviceId),
      QStringLiteral("Operating System: ") + OrUnknown(v.operatingSystem),
      QStringLiteral("Graphic Name: ") + OrUnknown(v.graphicName),
      QStringLiteral("Graphic Memory Size: ") + OrUnknown(v.graphicMemoryMb),
      QStringLiteral("Processor: ") + OrUnknown(v.processor),
      QStringLiteral("Processor Count: ") + OrUnknown(qint64{v.processorCount}),
      QStringLiteral("System Memory Size: ") + OrUnknown(v.systemMemoryMb),
  };
  QString report;
  for (const QString& line : lines) report += line + QLatin1Char('\n');
  // Drops the newline after the last line, so the report ends without one.
  report.chop(1);
  return report;
}

QString GetSystemInfo() {
  return FormatSystemInfo(CollectSystemInfo());
}

}  // namespace dana::app
