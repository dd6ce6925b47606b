/*
 * Resolves a property name on a QObject once into a small handle, which then reads and writes that
 * property on an object passed in by the caller. The lookup settles whether the property is
 * declared or dynamic and what type it holds, and reading and writing both branch on that stored
 * result without searching again.
 */
#include "engine/TweenProperty.h"

#include <QMetaObject>
#include <string>

#include "wire/Log.h"

namespace dana::engine::detail {

std::optional<PropertyRef> PropertyRef::Find(QObject* object, const char* name, QMetaType valueType,
                                             const char* operation) {
  const auto warn = [&](const std::string& why) {
    wire::Log(wire::LogLevel::Warning, std::string("Tweens:: ") + operation + ":: " + why);
  };
  if (!object) {
    warn(std::string("no object to tween \"") + name + "\" on");
    return std::nullopt;
  }
  PropertyRef ref;
  // QByteArray copies the characters, so the caller's string need not outlive the handle.
  ref.name_ = name;
  const QMetaObject* meta = object->metaObject();
  const int index = meta->indexOfProperty(name);
  if (index >= 0) {
    ref.meta_ = meta->property(index);
    ref.type_ = ref.meta_.metaType();
    if (!ref.meta_.isWritable()) {
      warn(std::string(meta->className()) + " property \"" + name + "\" is read-only");
      return std::nullopt;
    }
  } else {
    // Dynamic properties are absent from the meta object, so a valid current value is what shows
    // that one exists. Its type at this moment becomes the type later writes convert to.
    const QVariant current = object->property(name);
    if (!current.isValid()) {
      warn(std::string(meta->className()) + " has no property \"" + name + "\"");
      return std::nullopt;
    }
    ref.dynamic_ = true;
    ref.type_ = current.metaType();
  }
  // A QML `var` property takes anything; otherwise the tweened type must convert.
  if (ref.type_ != QMetaType::fromType<QVariant>() && ref.type_ != valueType &&
      !QMetaType::canConvert(valueType, ref.type_)) {
    warn(std::string(meta->className()) + " property \"" + name + "\" of type " + ref.type_.name() +
         " cannot take a " + valueType.name());
    return std::nullopt;
  }
  return ref;
}

QVariant PropertyRef::Read(const QObject* object) const {
  return dynamic_ ? object->property(name_.constData()) : meta_.read(object);
}

void PropertyRef::Write(QObject* object, const QVariant& value) const {
  // Works on a copy because convert() changes the variant in place.
  QVariant v = value;
  if (type_ != QMetaType::fromType<QVariant>() && v.metaType() != type_) v.convert(type_);
  if (dynamic_) {
    object->setProperty(name_.constData(), v);
  } else {
    meta_.write(object, v);
  }
}

}  // namespace dana::engine::detail
