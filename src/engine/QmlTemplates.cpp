/*
 * Creates a template's object in two steps, beginCreate() and completeCreate(), and does the type
 * check and the parenting in the gap between them.
 */
#include "engine/QmlTemplates.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace dana::engine {

QQuickItem* CreateFromTemplate(QQmlComponent& component, QObject* contextOf, QObject* owner,
                               QQuickItem* parentItem, bool (*accepts)(QObject*), const char* expected,
                               std::string& error) {
  QQmlContext* context = component.creationContext();
  if (!context && contextOf) context = qmlContext(contextOf);
  QObject* object = component.beginCreate(context);
  auto* item = qobject_cast<QQuickItem*>(object);
  if (!item || !accepts(item)) {
    // A created object of the wrong type still gets its completeCreate(), which must follow
    // beginCreate(), before it is deleted.
    if (object) {
      component.completeCreate();
      delete object;
    }
    error = object ? std::string("the template's root is not ") + expected
                   : component.errorString().toStdString();
    return nullptr;
  }
  item->setParent(owner);
  item->setParentItem(parentItem);
  component.completeCreate();
  return item;
}

}  // namespace dana::engine
