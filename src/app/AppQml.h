#pragma once

class QQmlEngine;

namespace dana::app {

// Readies an engine for the client's QML: the "Dana" module (every folder's QML files and
// C++ types, see src/CMakeLists.txt) is linked in and found by `import Dana`.
void PrepareQmlEngine(QQmlEngine& engine);

// The URL of a QML file of the Dana module ("LoadingScene.qml" -> qrc:/qt/qml/Dana/LoadingScene.qml).
const char* QmlModuleRoot();

}  // namespace dana::app
