#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QString>

namespace dana::menu {

// One fixed popup of a PopupManager: its panel, the buttons that open and close it, and how it
// closes. `open` is raised when it opens (when asked to), `close` whenever it starts to close.
//
//   FixedPopup { title: "Settings"; panel: settingsPanel; buttonsToOpen: [settingsButton]
//                buttonsToClose: [settingsClose]; onClose: settingsFade.Rewind() }
class Popup : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(FixedPopup)
  Q_PROPERTY(QString title MEMBER Title NOTIFY settingsChanged)
  Q_PROPERTY(QQuickItem* panel READ panel WRITE setPanel NOTIFY settingsChanged)
  // Closes even while animations inside its panel play.
  Q_PROPERTY(bool forceOnClose MEMBER ForceOnClose NOTIFY settingsChanged)
  Q_PROPERTY(bool closable MEMBER Closable NOTIFY settingsChanged)
  // Closing it (with events) opens the popup that was open before it again.
  Q_PROPERTY(bool openPreviousPopupOnClose MEMBER OpenPreviousPopupOnClose NOTIFY settingsChanged)
  Q_PROPERTY(QQmlListProperty<QQuickItem> buttonsToOpen READ buttonsToOpenProperty CONSTANT)
  Q_PROPERTY(QQmlListProperty<QQuickItem> buttonsToClose READ buttonsToCloseProperty CONSTANT)

 public:
  explicit Popup(QObject* parent = nullptr) : QObject(parent) {}

  QString Title;
  bool ForceOnClose = false;
  bool Closable = true;
  bool OpenPreviousPopupOnClose = false;
  QList<QQuickItem*> ButtonsToOpen;
  QList<QQuickItem*> ButtonsToClose;

  QQuickItem* panel() const { return panel_; }
  void setPanel(QQuickItem* panel) {
    if (panel_ == panel) return;
    panel_ = panel;
    emit settingsChanged();
  }

 signals:
  void settingsChanged();
  void open();
  void close();

 private:
  QQmlListProperty<QQuickItem> buttonsToOpenProperty() { return {this, &ButtonsToOpen}; }
  QQmlListProperty<QQuickItem> buttonsToCloseProperty() { return {this, &ButtonsToClose}; }

  QPointer<QQuickItem> panel_;
};

}  // namespace dana::menu
