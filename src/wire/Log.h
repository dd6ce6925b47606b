#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace dana::wire {

// The six log channels. The client's LoggerManager and the server each install a sink;
// code in this library logs through Log() and never writes to a stream itself.
enum class LogLevel { Info, Warning, Error, NetworkInfo, NetworkWarning, NetworkError };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Replaces the process-wide sink (thread-safe). An empty sink drops every line.
void SetLogSink(LogSink sink);

// Sends one line to the current sink; safe from any thread.
void Log(LogLevel level, std::string_view message);

}  // namespace dana::wire
