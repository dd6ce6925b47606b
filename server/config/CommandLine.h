#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace dana::server {

struct CommandLine {
  std::string host = "127.0.0.1";
  uint16_t port = 5080;
  std::string dataDir;  // empty: DefaultDataDir()
  std::string profile = "default";
  std::string configPath;  // empty: none
  bool help = false;
  bool printSettings = false;
  bool dev = false;  // turns the development endpoints on (DevSettings::enabled)
};

struct CommandLineError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads "--listen HOST:PORT", "--data-dir DIR", "--profile default|fast", "--config FILE"
// "--print-settings", "--dev" and "--help" (each value also as "--name=value"). Throws CommandLineError naming the
// fault.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Splits "HOST:PORT" ("[::1]:5080" for IPv6); throws CommandLineError when it is not one.
void ParseListenAddress(const std::string& text, std::string& host, uint16_t& port);

// $XDG_DATA_HOME/dana-server, else ~/.local/share/dana-server, else ./dana-server-data.
std::string DefaultDataDir();

// What "dana-server --help" prints.
std::string HelpText();

}  // namespace dana::server
