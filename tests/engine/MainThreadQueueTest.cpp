/*
 * Exercises a queue that takes actions from several threads and runs them on the thread that calls
 * Drain. The tests cover ordering, loss, actions posted from within actions, and when the wake-up
 * callback fires.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/MainThreadQueue.h"

using dana::engine::MainThreadQueue;

TEST(MainThreadQueue, KeepsEachThreadsOrderAndLosesNothing) {
  MainThreadQueue queue;
  constexpr int kThreads = 6, kPerThread = 2000;
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Only posting happens on the worker; the push_back runs inside Drain on the test's thread,
      // so seen needs no lock.
      for (int i = 0; i < kPerThread; ++i) queue.Post([&seen, t, i] { seen[t].push_back(i); });
    });
  }
  std::size_t ran = 0;
  while (ran < std::size_t(kThreads * kPerThread)) ran += queue.Drain();  // drain while posting
  for (auto& th : threads) th.join();
  // The loop above ends once 12000 actions have run, so this extra drain would push the total too
  // high if any were left over.
  ran += queue.Drain();
  EXPECT_EQ(ran, std::size_t(kThreads * kPerThread));
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), std::size_t(kPerThread));
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
  }
}

TEST(MainThreadQueue, ActionsPostedWhileDrainingWaitForTheNextDrain) {
  MainThreadQueue queue;
  std::vector<int> order;
  queue.Post([&] {
    order.push_back(1);
    // Drain runs only what was queued when it began, so an action that keeps posting itself cannot
    // trap it.
    queue.Post([&] { order.push_back(3); });
  });
  queue.Post([&] { order.push_back(2); });
  EXPECT_EQ(queue.Drain(), 2u);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(queue.Drain(), 1u);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueue, WakesOnlyWhenItStopsBeingEmpty) {
  MainThreadQueue queue;
  std::atomic<int> wakeups{0};
  queue.SetWakeup([&] { ++wakeups; });
  queue.Post([] {});
  queue.Post([] {});
  // The second post finds the queue non-empty and stays silent, since one wake-up leads to a drain
  // that takes both.
  EXPECT_EQ(wakeups, 1);
  queue.Drain();
  queue.Post([] {});
  EXPECT_EQ(wakeups, 2);
}
