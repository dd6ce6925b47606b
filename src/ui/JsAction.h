#pragma once

#include <QJSValue>
#include <functional>

namespace dana::ui {

// Wraps a QML function as an action: none for anything that is not callable; an error the
// function throws is logged, not passed on.
std::function<void()> ActionFromJs(const QJSValue& function);

}  // namespace dana::ui
