#pragma once

#include <QString>

#include "engine/Task.h"

namespace dana::app {

class Init;

// The network steps of the boot, run by Init after its first wait: the connectivity check,
// the start-up data and the update check, then the stored sign-in (refresh, game data, main
// hub, analytics, "Menu") or the "Login" scene.
engine::Task RunBootSteps(Init& init);

// Installs what the boot needs at process start: the boot steps, the debug console starter
// (before the network client is created) and the desktop analytics sink writing into
// `dataFolder`.
void InstallBootSequence(const QString& dataFolder);

}  // namespace dana::app
