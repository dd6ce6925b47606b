/*
 * Links a button whose type is unknown at compile time to a plain function, looking its click
 * signal up through Qt's meta-objects.
 */
#include "menu/ClickRelay.h"

#include <QMetaMethod>

#include "ui/TweenPresetElement.h"
#include "wire/Log.h"

namespace dana::menu {

ClickRelay* ConnectClick(QObject* button, QObject* owner, std::function<void()> action, const char* who) {
  const QMetaMethod clicked = button ? ui::element::ClickedSignal(button) : QMetaMethod();
  if (!clicked.isValid()) {
    wire::Log(wire::LogLevel::Warning,
              std::string(who) + ":: a button to wire " +
                  (button ? std::string("(") + button->metaObject()->className() + ") has no clicked signal"
                          : std::string("is missing")));
    return nullptr;
  }
  auto* relay = new ClickRelay(owner, std::move(action));
  // Connecting by QMetaMethod needs a real slot on the receiver, which a lambda lacks; Fire takes
  // no arguments, so signals with arguments fit too.
  const int fire = ClickRelay::staticMetaObject.indexOfSlot("Fire()");
  QObject::connect(button, clicked, relay, ClickRelay::staticMetaObject.method(fire));
  return relay;
}

}  // namespace dana::menu
