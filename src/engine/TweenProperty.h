#pragma once

#include <QByteArray>
#include <QMetaProperty>
#include <QMetaType>
#include <QObject>
#include <QVariant>
#include <optional>

namespace dana::engine::detail {

// One property of a QObject found by name: a declared one (Q_PROPERTY, or a property of a
// QML item such as "opacity", "scale", "x", or one declared in QML) or a dynamic one.
class PropertyRef {
 public:
  // Nullopt, with a warning naming `operation`, when `object` is null or has no writable
  // property `name` that can take a value of `valueType`.
  static std::optional<PropertyRef> Find(QObject* object, const char* name, QMetaType valueType,
                                         const char* operation);

  QVariant Read(const QObject* object) const;
  // Converts to the property's type when needed.
  void Write(QObject* object, const QVariant& value) const;

 private:
  QMetaProperty meta_;
  QByteArray name_;
  QMetaType type_;
  bool dynamic_ = false;
};

}  // namespace dana::engine::detail
