#pragma once

#include <QObject>
#include <memory>
#include <type_traits>
#include <utility>

namespace dana::engine {

// Base of every long-lived service (CRTP): `class AudioManager : public QObject,
// public Singleton<AudioManager>`.
//
// Registration: the first object handed to Register() becomes Instance() and survives
// every scene change; it is re-parented to nothing (a root object) and OnSingletonReady()
// runs once. Any later object of the same type is destroyed at once and Instance() keeps
// pointing to the first, so reloading a scene that creates services leaves the first ones
// (and their state) in charge.
template <class T>
class Singleton {
 public:
  static T* Instance() { return instance_; }

  // Registers `object` (taking ownership) and returns the live instance.
  static T* Register(T* object) {
    if (!object) return instance_;
    if (instance_ && instance_ != object) {
      DestroyDuplicate(object);
      return instance_;
    }
    if (instance_ == object) return instance_;
    if constexpr (std::is_base_of_v<QObject, T>) object->setParent(nullptr);
    instance_ = object;
    base_ = static_cast<Singleton*>(object);
    base_->OnSingletonReady();
    return instance_;
  }

  template <class... A>
  static T* Create(A&&... args) {
    if (instance_) return instance_;  // a duplicate would only be destroyed again
    return Register(new T(std::forward<A>(args)...));
  }

  // Destroys the instance (process end, tests).
  static void DestroyInstance() {
    delete instance_;  // the destructor clears the slot
  }

 protected:
  Singleton() = default;
  virtual ~Singleton() {
    if (base_ == this) {
      instance_ = nullptr;
      base_ = nullptr;
    }
  }
  // Runs once, right after this object became the instance.
  virtual void OnSingletonReady() {}

 private:
  static void DestroyDuplicate(T* object) {
    if constexpr (std::is_base_of_v<QObject, T>) {
      object->setParent(nullptr);
      delete object;  // with everything parented to it
    } else {
      delete object;
    }
  }
  static inline T* instance_ = nullptr;
  static inline Singleton* base_ = nullptr;  // compared in the destructor, where T is gone
};

}  // namespace dana::engine
