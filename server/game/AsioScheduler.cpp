/*
 * Runs tasks on a pool of threads sharing one io_context. At posts a task that is already due and
 * starts a timer for a later one; a worker then runs it unless Stop has set the flag. With more
 * than one thread, tasks can overlap and must guard the state they share.
 */
#include "game/AsioScheduler.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <mutex>

#include "wire/Log.h"

namespace dana::server::game {

namespace asio = boost::asio;

struct AsioScheduler::Impl {
  asio::io_context io;
  // Keeps run() from returning while nothing is scheduled; otherwise the workers would exit before
  // the first task arrived.
  asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
  std::vector<std::thread> threads;
  std::atomic<bool> stopped{false};
  std::mutex stopMutex;
};

AsioScheduler::AsioScheduler(Clock clock, int threads)
    : clock_(std::move(clock)), impl_(std::make_unique<Impl>()) {
  const int count = threads > 0 ? threads : 2;
  for (int i = 0; i < count; ++i) {
    impl_->threads.emplace_back([this] {
      for (;;) {
        // An exception from a task leaves run(), so it is logged and run() is entered again, which
        // keeps the thread in the pool.
        try {
          impl_->io.run();
          return;
        } catch (const std::exception& e) {
          wire::Log(wire::LogLevel::Error, std::string("AsioScheduler:: task failed: ") + e.what());
        }
      }
    });
  }
}

AsioScheduler::~AsioScheduler() {
  Stop();
}

void AsioScheduler::At(TimePoint at, Task task) {
  if (impl_->stopped) return;
  const auto wait = at - clock_();
  auto run = [this, task = std::move(task)] {
    if (!impl_->stopped) task();
  };
  if (wait <= TimePoint::duration::zero()) {
    asio::post(impl_->io, std::move(run));
    return;
  }
  auto timer = std::make_shared<asio::steady_timer>(impl_->io);
  timer->expires_after(std::chrono::duration_cast<asio::steady_timer::duration>(wait));
  // The handler holds the timer's shared pointer; without it the timer would be destroyed when At
  // returns and its wait cancelled.
  timer->async_wait([timer, run = std::move(run)](const boost::system::error_code& ec) {
    if (!ec) run();
  });
}

void AsioScheduler::Stop() {
  std::lock_guard lock(impl_->stopMutex);
  impl_->stopped = true;
  impl_->work.reset();
  impl_->io.stop();
  for (auto& t : impl_->threads) {
    if (!t.joinable()) continue;
    if (t.get_id() == std::this_thread::get_id()) {
      t.detach();  // stopped from one of its own tasks: this thread ends when the task returns
    } else {
      t.join();
    }
  }
  // A second Stop, such as the destructor's, finds no threads left to join.
  impl_->threads.clear();
}

}  // namespace dana::server::game
