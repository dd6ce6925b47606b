#pragma once

#include <QString>

namespace dana::engine {

// Where the assets folder (l10n/, images/, sounds/, questions/, config/) is found:
// $DANA_ASSETS_DIR when set, else "assets" beside the executable, else the source tree's.
QString AssetsDir();
// AssetsDir() + "/" + relative.
QString AssetPath(const QString& relative);

}  // namespace dana::engine
