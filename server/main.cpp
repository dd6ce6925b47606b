// dana-server: runs the reference game server until SIGINT or SIGTERM.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <mutex>

#include "Server.h"
#include "config/CommandLine.h"
#include "wire/Log.h"

namespace {

const char* LevelName(dana::wire::LogLevel level) {
  switch (level) {
    case dana::wire::LogLevel::Info:
      return "info";
    case dana::wire::LogLevel::Warning:
      return "warning";
    case dana::wire::LogLevel::Error:
      return "error";
    case dana::wire::LogLevel::NetworkInfo:
      return "net";
    case dana::wire::LogLevel::NetworkWarning:
      return "net-warning";
    case dana::wire::LogLevel::NetworkError:
      return "net-error";
  }
  // Without a default label, compilers that check enum switches can point out an enumerator that
  // has no case.
  return "?";
}

void InstallStderrLog() {
  // Static, because the sink goes on using the mutex after this function has returned.
  static std::mutex mutex;
  dana::wire::SetLogSink([](dana::wire::LogLevel level, std::string_view line) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // gmtime_r fills the caller's own tm, so the time can be formatted before the lock is taken.
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    // One line is written in several pieces; the lock keeps lines from different threads from
    // mixing.
    std::lock_guard lock(mutex);
    std::cerr << stamp << " [" << LevelName(level) << "] " << line << '\n';
  });
}

}  // namespace

// Exit status 2 means a bad command line or settings, 1 a failure while starting or running, and 0
// a normal stop or a request that only prints.
int main(int argc, char** argv) {
  using namespace dana::server;
  CommandLine command;
  Settings settings;
  try {
    command = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (command.help) {
      std::cout << HelpText();
      return 0;
    }
    // Later layers win: the profile first, then the settings file, then the dev switch, which can
    // turn dev mode on but not off.
    settings = ProfileSettings(command.profile);
    if (!command.configPath.empty()) ApplySettingsFile(settings, command.configPath);
    if (command.dev) settings.dev.enabled = true;
  } catch (const std::exception& e) {
    std::cerr << "dana-server: " << e.what() << '\n';
    return 2;
  }
  if (command.printSettings) {
    std::cout << WriteSettingsJson(settings) << '\n';
    return 0;
  }

  // The signals are taken by sigwait below; every thread started from here on blocks them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Must come before the server starts its threads, which inherit this mask. A signal delivered to
  // a thread that does not block it would end the process without server.Stop().
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  // A write to a connection the peer has closed then fails with an error instead of killing the
  // process.
  std::signal(SIGPIPE, SIG_IGN);

  InstallStderrLog();
  try {
    ServerOptions options;
    options.host = command.host;
    options.port = command.port;
    options.dataDir = command.dataDir.empty() ? DefaultDataDir() : command.dataDir;
    options.settings = settings;
    Server server(std::move(options));
    server.Start();
    // endl flushes, so a program reading this through a pipe sees the address before the wait
    // below.
    std::cout << "dana-server listening on " << server.BaseAddress() << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    dana::wire::Log(dana::wire::LogLevel::Info,
                    std::string("dana-server:: stopping on ") + (received == SIGINT ? "SIGINT" : "SIGTERM"));
    server.Stop();
  } catch (const std::exception& e) {
    dana::wire::Log(dana::wire::LogLevel::Error, std::string("dana-server:: ") + e.what());
    return 1;
  }
  return 0;
}
