/*
 * Turns a callable script value into a C++ action; call() returns a thrown exception as its
 * result, hence the isError() check.
 */
#include "ui/JsAction.h"

#include "wire/Log.h"

namespace dana::ui {

std::function<void()> ActionFromJs(const QJSValue& function) {
  if (!function.isCallable()) return {};
  return [function]() mutable {
    const QJSValue result = function.call();
    if (result.isError()) {
      wire::Log(wire::LogLevel::Error, "Popup:: action failed: " + result.toString().toStdString());
    }
  };
}

}  // namespace dana::ui
