/*
 * Joins a button's `clicked` signal to the Play() slot through Qt's meta-object system, so it
 * needs no knowledge of the button's type. componentComplete() and later setButton() calls look up
 * the button and pass it to Attach(), which holds one connection until Detach(). Each click runs
 * Play(), which hands over to the subclass's PlaySound().
 */
#include "ui/AudioButtonHook.h"

#include <QMetaMethod>

#include "wire/Log.h"

namespace dana::ui {
namespace {

QMetaMethod ClickedSignal(const QObject* object) {
  const QMetaObject* meta = object->metaObject();
  for (int i = meta->methodCount() - 1; i >= 0; --i) {
    const QMetaMethod method = meta->method(i);
    if (method.methodType() == QMetaMethod::Signal && method.name() == "clicked") return method;
  }
  return {};
}

}  // namespace

AudioButtonHook::AudioButtonHook(QObject* parent) : QObject(parent) {}

AudioButtonHook::~AudioButtonHook() {
  Detach();
}

void AudioButtonHook::setButton(QObject* button) {
  // explicitButton_ is a QPointer, so a destroyed button compares as null here.
  if (explicitButton_ == button) return;
  explicitButton_ = button;
  if (complete_) Attach(FindButton());
  emit buttonChanged();
}

QObject* AudioButtonHook::FindButton() const {
  if (explicitButton_) return explicitButton_;
  for (QObject* object = parent(); object; object = object->parent()) {
    if (ClickedSignal(object).isValid()) return object;
  }
  return nullptr;
}

void AudioButtonHook::componentComplete() {
  complete_ = true;
  Attach(FindButton());
}

bool AudioButtonHook::Attach(QObject* button) {
  // Dropping the old connection first keeps a repeated Attach from playing twice per click.
  Detach();
  const QMetaMethod clicked = button ? ClickedSignal(button) : QMetaMethod();
  if (!clicked.isValid()) {
    wire::Log(wire::LogLevel::Warning,
              std::string(HookName()) + ":: Start:: No button with a click to play on.");
    return false;
  }
  // The slot is looked up by its text, so renaming Play() or giving it parameters breaks the
  // lookup.
  const QMetaMethod play = metaObject()->method(metaObject()->indexOfSlot("Play()"));
  connection_ = QObject::connect(button, clicked, this, play);
  _btn = button;
  return static_cast<bool>(connection_);
}

void AudioButtonHook::Detach() {
  if (connection_) QObject::disconnect(connection_);
  connection_ = {};
  _btn = nullptr;
}

void AudioButtonHook::Play() {
  PlaySound();
}

}  // namespace dana::ui
