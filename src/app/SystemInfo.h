#pragma once

#include <QString>

namespace dana::app {

// What the device report shows; a value that cannot be learnt is empty (or -1) and shows
// as "Unknown".
struct SystemInfoValues {
  QString clientVersion;
  QString deviceModel;
  QString deviceName;
  QString deviceId;  // the machine's unique identifier
  QString operatingSystem;
  QString graphicName;
  qint64 graphicMemoryMb = -1;
  QString processor;
  int processorCount = -1;
  qint64 systemMemoryMb = -1;
};

// Learns the values of this device. The graphics values need an OpenGL context and are
// asked for only on the GUI thread of a windowing platform.
SystemInfoValues CollectSystemInfo();

// One line per item, a label followed by the value, in the order "Client Version: ",
// "Device Model: ", "Device Name: ", "Device ID: ", "Operating System: ", "Graphic Name: ",
// "Graphic Memory Size: " (MB), "Processor: ", "Processor Count: ", "System Memory Size: " (MB).
QString FormatSystemInfo(const SystemInfoValues& values);

// FormatSystemInfo(CollectSystemInfo()).
QString GetSystemInfo();

}  // namespace dana::app
