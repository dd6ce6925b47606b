#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace dana::engine {

namespace detail {
// A subscription only needs to tell its event "forget handler N"; this type-erased
// interface lets Subscription stay non-generic.
struct EventCore {
  virtual ~EventCore() = default;
  virtual void Remove(std::size_t id) = 0;
};
}  // namespace detail

// RAII handle of one subscription: the handler is removed when this object dies
// (or on Reset()). Outliving the event is fine.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::EventCore> core, std::size_t id) : core_(std::move(core)), id_(id) {}
  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      core_ = std::move(other.core_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (auto core = core_.lock()) core->Remove(id_);
    core_.reset();
    id_ = 0;
  }
  bool Active() const { return !core_.expired() && id_ != 0; }

 private:
  std::weak_ptr<detail::EventCore> core_;
  std::size_t id_ = 0;
};

// Multicast event. Handlers run in subscription order. A handler may subscribe or
// unsubscribe anything (itself included) while the event is being raised: handlers
// removed during a raise are not called afterwards, handlers added during a raise
// first run on the next raise.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : core_(std::make_shared<Core>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Subscription Subscribe(Handler handler) {
    auto entry = std::make_shared<Entry>(Entry{++core_->nextId, std::move(handler), true});
    core_->entries.push_back(entry);
    return Subscription(core_, entry->id);
  }

  void Invoke(const Args&... args) const {
    if (core_->entries.empty()) return;
    auto snapshot = core_->entries;  // shared entries: removal flags stay visible
    for (const auto& entry : snapshot) {
      if (entry->active) entry->handler(args...);
    }
  }
  void operator()(const Args&... args) const { Invoke(args...); }

  std::size_t SubscriberCount() const { return core_->entries.size(); }
  void Clear() {
    for (auto& e : core_->entries) e->active = false;
    core_->entries.clear();
  }

 private:
  struct Entry {
    std::size_t id;
    Handler handler;
    bool active;
  };
  struct Core : detail::EventCore {
    std::vector<std::shared_ptr<Entry>> entries;
    std::size_t nextId = 0;
    void Remove(std::size_t id) override {
      for (auto it = entries.begin(); it != entries.end(); ++it) {
        if ((*it)->id == id) {
          (*it)->active = false;
          entries.erase(it);
          return;
        }
      }
    }
  };
  std::shared_ptr<Core> core_;
};

// Keeps any number of subscriptions alive together; typically a member of a screen.
class SubscriptionBag {
 public:
  void Add(Subscription s) { subs_.push_back(std::move(s)); }
  SubscriptionBag& operator+=(Subscription s) {
    Add(std::move(s));
    return *this;
  }
  void Clear() { subs_.clear(); }
  std::size_t Size() const { return subs_.size(); }

 private:
  std::vector<Subscription> subs_;
};

}  // namespace dana::engine
