#pragma once

#include <QObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <string>

namespace dana::engine {

// Makes an item from a QML template: in the template's own context (else the context of
// `contextOf`), with its QObject parent `owner` and its visual parent `parentItem` set before
// its bindings complete, so they see where it sits. Null when the template cannot be made or
// its root is no QQuickItem accepted by `accepts`; the half-made object is then deleted and
// `error` says why ("the template's root is not " + `expected`, e.g. "an ElementView").
QQuickItem* CreateFromTemplate(QQmlComponent& component, QObject* contextOf, QObject* owner,
                               QQuickItem* parentItem, bool (*accepts)(QObject*), const char* expected,
                               std::string& error);

// The same for a root of type T.
template <class T>
T* CreateFromTemplateAs(QQmlComponent& component, QObject* contextOf, QObject* owner, QQuickItem* parentItem,
                        const char* expected, std::string& error) {
  return static_cast<T*>(CreateFromTemplate(
      component, contextOf, owner, parentItem, [](QObject* o) { return qobject_cast<T*>(o) != nullptr; },
      expected, error));
}

}  // namespace dana::engine
