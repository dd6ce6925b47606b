/*
 * Builds popups from QML templates, drawing them on this layer while the active scene owns them. A
 * call by URL finds or makes a cached component, then passes it to the overload that checks
 * readiness and creates the item. A static slot remembers the layer constructed last, so callers
 * can reach it without holding a reference.
 */
#include "ui/PopupLayer.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include "app/AppQml.h"
#include "app/SceneLoader.h"
#include "engine/QmlTemplates.h"
#include "wire/Log.h"

namespace dana::ui {
namespace {

QPointer<PopupLayer>& CurrentSlot() {
  static QPointer<PopupLayer> layer;
  return layer;
}

void LogError(const std::string& text) {
  wire::Log(wire::LogLevel::Error, "PopupLayer:: Create:: " + text);
}

}  // namespace

PopupLayer::PopupLayer(QQuickItem* parent) : QQuickItem(parent) {
  CurrentSlot() = this;
}

PopupLayer::~PopupLayer() {
  // A newer layer may have taken the slot already, and clearing it unconditionally would lose that
  // one.
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

PopupLayer* PopupLayer::Current() {
  return CurrentSlot();
}

QUrl PopupLayer::TemplateUrl(const QString& fileName) {
  return QUrl(QString::fromLatin1(app::QmlModuleRoot()) + fileName);
}

QQuickItem* PopupLayer::Create(const QUrl& templateUrl) {
  QQmlEngine* engine = qmlEngine(this);
  if (!engine) {
    LogError("the popup layer has no QML engine");
    return nullptr;
  }
  QPointer<QQmlComponent>& component = components_[templateUrl];
  // The layer is the component's parent, so it outlives single popups and later calls with the
  // same URL reuse it.
  if (!component) component = new QQmlComponent(engine, templateUrl, QQmlComponent::PreferSynchronous, this);
  return Create(component.data());
}

QQuickItem* PopupLayer::Create(QQmlComponent* component) {
  if (!component) {
    LogError("no template");
    return nullptr;
  }
  if (!component->isReady()) {
    LogError(component->url().toString().toStdString() + ": " + component->errorString().toStdString());
    return nullptr;
  }
  // Owned by the active scene (it goes with it), drawn on this layer.
  QObject* owner = this;
  // With no loader or no active scene, the layer itself stays the owner.
  if (app::SceneLoader* loader = app::SceneLoader::Instance()) {
    if (QObject* scene = loader->ActiveScene()) owner = scene;
  }
  std::string error;
  QQuickItem* item =
      engine::CreateFromTemplateAs<QQuickItem>(*component, this, owner, this, "an Item", error);
  if (!item) LogError(component->url().toString().toStdString() + ": " + error);
  return item;
}

void PopupLayer::Discard(QQuickItem* item, const QString& what) {
  LogError(what.toStdString() + " does not build the expected popup type");
  // Hidden at once, because deleteLater() leaves the item alive until the event loop deletes it.
  item->setVisible(false);
  item->deleteLater();
}

}  // namespace dana::ui
