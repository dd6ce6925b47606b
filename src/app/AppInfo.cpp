/*
 * Supplies the version text, fixed at compile time by DANA_VERSION.
 */
#include "app/AppInfo.h"

namespace dana::app {

QString ApplicationVersion() {
  return QStringLiteral(DANA_VERSION);
}

}  // namespace dana::app
