/*
 * Builds information popups from one QML template in the current popup layer and remembers the
 * code of the last coded one, to hold back duplicates. OpenPopup checks the code, creates and
 * fills the popup, attaches the handlers that will forget the code, and records it last. ShowPopup
 * builds from the same template but neither reads nor records a code.
 */
#include "app/InfoManager.h"

#include <QJSEngine>
#include <QPointer>
#include <memory>

#include "ui/InfoPopup.h"
#include "ui/PopupLayer.h"
#include "wire/Log.h"

namespace dana::app {

InfoManager::InfoManager(QObject* parent)
    : QObject(parent), popup_(ui::PopupLayer::TemplateUrl("InfoPopupTemplate.qml")) {}

InfoManager* InfoManager::create(QQmlEngine*, QJSEngine*) {
  InfoManager* instance = Create(nullptr);
  QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
  return instance;
}

void InfoManager::SetPopup(const QUrl& url) {
  if (popup_ == url) return;
  popup_ = url;
  emit popupChanged();
}

ui::InfoPopup* InfoManager::ShowPopup(QString text, std::function<void()> onClick,
                                      std::optional<bool> closable) {
  ui::PopupLayer* layer = ui::PopupLayer::Current();
  // A missing layer and a template that can't be built both end as null, so one error path serves
  // them.
  ui::InfoPopup* popup = layer ? layer->CreateAs<ui::InfoPopup>(popup_) : nullptr;
  if (!popup) {
    wire::Log(wire::LogLevel::Error,
              "InfoManager:: ShowPopup:: the popup could not be opened: " + text.toStdString());
    return nullptr;
  }
  popup->Setup(text, std::move(onClick));
  if (closable) popup->SetIsClosable(*closable);
  return popup;
}

ui::InfoPopup* InfoManager::OpenPopup(QString text, std::function<void()> onClick, bool closable,
                                      std::optional<int> uniqueCode) {
  // Both sides must hold a code: with 7 remembered, another 7 is refused, while 8 or a popup
  // without a code goes ahead.
  if (uniqueCode && currentPopupCode_ && *uniqueCode == *currentPopupCode_) return nullptr;

  ui::PopupLayer* layer = ui::PopupLayer::Current();
  ui::InfoPopup* popup = layer ? layer->CreateAs<ui::InfoPopup>(popup_) : nullptr;
  if (!popup) {
    // Nothing is remembered for a popup that never opened, or its code would block for good.
    wire::Log(wire::LogLevel::Error,
              "InfoManager:: OpenPopup:: the popup could not be opened: " + text.toStdString());
    return nullptr;
  }
  popup->Setup(text, std::move(onClick));

  // Set when the popup closes; a popup destroyed without closing (its scene was unloaded)
  // must not leave its code behind either, or that popup could never be opened again.
  auto closedNormally = std::make_shared<bool>(false);
  // The popup may close after this manager is gone, so the close action checks a guarded pointer.
  // The destroyed handler can use `this` directly, since a connection with `this` as its context
  // ends with the manager.
  QPointer<InfoManager> self(this);
  popup->AddActionsOnClose([self, closedNormally] {
    *closedNormally = true;
    if (self) self->currentPopupCode_.reset();
  });
  // The flag matters when a popup is closed but destroyed later: a new popup with the same code
  // may be open by then, and the late signal must not clear its code.
  connect(popup, &QObject::destroyed, this, [this, closedNormally, uniqueCode] {
    if (!*closedNormally && uniqueCode && currentPopupCode_ == uniqueCode) currentPopupCode_.reset();
  });

  if (closable) {
    popup->SetAsClosable();
  } else {
    popup->SetAsNotClosable();
  }
  // A popup without a code leaves the remembered one in place.
  if (uniqueCode) currentPopupCode_ = uniqueCode;
  return popup;
}

}  // namespace dana::app
