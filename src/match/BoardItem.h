#pragma once

#include <QObject>
#include <utility>

namespace dana::match {

// Base of the board's small view objects: every property notifies through one `changed`
// signal, raised by Set() only when a value really changes.
class BoardItem : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 signals:
  void changed();

 protected:
  template <class T, class U>
  void Set(T& field, U&& value) {
    if (field == value) return;
    field = std::forward<U>(value);
    emit changed();
  }
};

}  // namespace dana::match
