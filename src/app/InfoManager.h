#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "engine/Singleton.h"

class QQmlEngine;
class QJSEngine;

namespace dana::ui {
class InfoPopup;
}

namespace dana::app {

// Opens information popups. A popup opened with a unique code is not opened again while
// that code is the remembered one; closing any popup opened here forgets the code.
class InfoManager : public QObject, public engine::Singleton<InfoManager> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QUrl popup READ Popup WRITE SetPopup NOTIFY popupChanged)

 public:
  // No default argument: QML must take the instance from create(), not build its own.
  explicit InfoManager(QObject* parent);
  static InfoManager* create(QQmlEngine*, QJSEngine*);

  // Returns the new popup, or null when it was suppressed or could not be built.
  ui::InfoPopup* OpenPopup(QString text, std::function<void()> onClick, bool closable,
                           std::optional<int> uniqueCode);
  // From QML (no action, no code).
  Q_INVOKABLE void OpenPopup(const QString& text, bool closable = true) { OpenPopup(text, {}, closable, {}); }

  // A popup from the same template without the duplicate check; `closable` absent keeps the
  // template's own setting. Returns the popup, or null when it could not be built.
  ui::InfoPopup* ShowPopup(QString text, std::function<void()> onClick, std::optional<bool> closable);

  std::optional<int> CurrentPopupCode() const { return currentPopupCode_; }
  // The information popup template (a QML file whose root is an InfoPopup).
  QUrl Popup() const { return popup_; }
  void SetPopup(const QUrl& url);

 signals:
  void popupChanged();

 private:
  QUrl popup_;
  std::optional<int> currentPopupCode_;
};

}  // namespace dana::app
