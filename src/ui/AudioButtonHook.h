#pragma once

#include <QtQml/qqmlregistration.h>

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>

namespace dana::ui {

// Plays a sound on every click of a button: the base of ClickSFX and BubbleSFX.
//
// In QML it sits inside the button, whose click it joins when the component is complete:
//   Button { text: "..."; onClicked: ...; ClickSFX {} }
// The button is the nearest enclosing object with a `clicked` signal, unless `button` names
// one. From C++: Attach(button).
class AudioButtonHook : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ANONYMOUS
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QObject* button READ button WRITE setButton NOTIFY buttonChanged)

 public:
  explicit AudioButtonHook(QObject* parent = nullptr);
  ~AudioButtonHook() override;

  QObject* button() const { return _btn; }
  // Moves the hook to `button` (when the component is complete, or at once after that).
  void setButton(QObject* button);

  // Joins the click of `button` (its `clicked` signal, any arguments); false, with a warning,
  // when it has none. A hook serves one button at a time.
  bool Attach(QObject* button);
  void Detach();
  bool IsAttached() const { return static_cast<bool>(connection_); }

  void classBegin() override {}
  void componentComplete() override;

 public slots:
  // What a click does.
  void Play();

 signals:
  void buttonChanged();

 protected:
  virtual void PlaySound() = 0;
  virtual const char* HookName() const = 0;

 private:
  QObject* FindButton() const;

  QPointer<QObject> _btn;
  QPointer<QObject> explicitButton_;
  QMetaObject::Connection connection_;
  bool complete_ = false;
};

}  // namespace dana::ui
