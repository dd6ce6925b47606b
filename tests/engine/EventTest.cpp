/*
 * Pins down how an event treats its handlers: call order, changes made while it is being raised,
 * and lifetimes. A Subscription owns its registration, so dropping, resetting or moving it decides
 * whether the handler still runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Event.h"

using dana::engine::Event;
using dana::engine::Subscription;

TEST(Event, CallsHandlersInSubscriptionOrderAndStopsAfterUnsubscribe) {
  Event<int> event;
  std::vector<std::string> calls;
  Subscription a = event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
  Subscription b = event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  {
    Subscription c = event.Subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
    event.Invoke(1);
  }  // c unsubscribes here
  a.Reset();
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "b2"}));
  EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(Event, HandlersMayChangeSubscriptionsWhileRaised) {
  Event<> event;
  std::vector<std::string> calls;
  Subscription late, second;
  Subscription first = event.Subscribe([&] {
    calls.push_back("first");
    second.Reset();  // removed during the raise: not called any more
    // A handler added during a raise waits for the next one, so "late" is missing from the first
    // check.
    late = event.Subscribe([&] { calls.push_back("late"); });
  });
  second = event.Subscribe([&] { calls.push_back("second"); });
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  // Without this the first handler would run again and replace the subscription held in late.
  first.Reset();
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(Event, SubscriptionMayOutliveTheEventAndMoveAround) {
  Subscription kept;
  int calls = 0;
  {
    Event<> event;
    Subscription s = event.Subscribe([&] { ++calls; });
    kept = std::move(s);
    // A move hands the registration over, so destroying the emptied s must not unsubscribe the
    // handler now held by kept.
    EXPECT_FALSE(s.Active());
    EXPECT_TRUE(kept.Active());
    event.Invoke();
  }
  EXPECT_FALSE(kept.Active());
  kept.Reset();  // no event any more: harmless
  EXPECT_EQ(calls, 1);
}
