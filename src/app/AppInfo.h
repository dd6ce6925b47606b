#pragma once

#include <QString>

namespace dana::app {

// The application version as built ("0.1.0").
QString ApplicationVersion();

}  // namespace dana::app
