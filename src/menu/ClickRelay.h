#pragma once

#include <QObject>
#include <functional>

namespace dana::menu {

class ClickRelay;

// Runs an action on every click of a button (any object with a `clicked` signal, whatever its
// arguments) through a relay that is a child of `owner`: the link goes with the owner, or with
// the relay when it is deleted first. Returns the relay, or null (with a warning naming `who`)
// when `button` is null or has no `clicked` signal.
ClickRelay* ConnectClick(QObject* button, QObject* owner, std::function<void()> action, const char* who);

class ClickRelay : public QObject {
  Q_OBJECT

 public:
  ClickRelay(QObject* owner, std::function<void()> action) : QObject(owner), action_(std::move(action)) {}

 public slots:
  void Fire() {
    if (action_) action_();
  }

 private:
  std::function<void()> action_;
};

}  // namespace dana::menu
