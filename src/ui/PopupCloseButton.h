#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace dana::ui {

// One close button of a popup: the button item (anything with a clicked() signal) and
// whether it is a tap-outside area, which is hidden rather than disabled while the popup
// may not be closed.
class PopupCloseButton : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* btn READ Btn WRITE SetBtn NOTIFY btnChanged)
  Q_PROPERTY(bool hideOnDisable READ HideOnDisable WRITE SetHideOnDisable NOTIFY hideOnDisableChanged)

 public:
  explicit PopupCloseButton(QObject* parent = nullptr) : QObject(parent) {}

  QQuickItem* Btn() const { return btn_; }
  void SetBtn(QQuickItem* btn) {
    if (btn_ == btn) return;
    btn_ = btn;
    emit btnChanged();
  }
  bool HideOnDisable() const { return hideOnDisable_; }
  void SetHideOnDisable(bool hide) {
    if (hideOnDisable_ == hide) return;
    hideOnDisable_ = hide;
    emit hideOnDisableChanged();
  }

 signals:
  void btnChanged();
  void hideOnDisableChanged();

 private:
  QPointer<QQuickItem> btn_;
  bool hideOnDisable_ = false;
};

}  // namespace dana::ui
