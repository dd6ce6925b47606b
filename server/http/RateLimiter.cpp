/*
 * Keeps one token bucket per key and refills it on demand, with no timer: Allow adds the tokens
 * earned since the last update, then takes one. RetryAfterSeconds reads what the last Allow left
 * and does not refill, so it is most accurate right after a refusal.
 */
#include "http/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace dana::server {

RateLimiter::RateLimiter(RateLimitSettings settings, Clock clock)
    : settings_(settings), clock_(std::move(clock)) {}

void RateLimiter::Refill(Bucket& bucket, TimePoint now) const {
  const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
  // Allow reads the clock before it locks, so another thread may already have stored a later time;
  // such a span is ignored.
  if (elapsed > 0) {
    bucket.tokens = std::min<double>(settings_.burst, bucket.tokens + elapsed * settings_.requestsPerSecond);
    bucket.updated = now;
  }
}

void RateLimiter::Prune(TimePoint now) {
  for (auto it = buckets_.begin(); it != buckets_.end();) {
    Refill(it->second, now);
    // A full bucket equals the one Allow creates for a new key, so erasing it changes no answer.
    if (it->second.tokens >= settings_.burst) {
      it = buckets_.erase(it);
    } else {
      ++it;
    }
  }
}

bool RateLimiter::Allow(const std::string& key) {
  const TimePoint now = clock_();
  std::lock_guard lock(mutex_);
  if (++callsSincePrune_ >= 4096) {
    callsSincePrune_ = 0;
    Prune(now);
  }
  auto [it, added] = buckets_.try_emplace(key, Bucket{static_cast<double>(settings_.burst), now});
  Bucket& bucket = it->second;
  if (!added) Refill(bucket, now);
  if (bucket.tokens < 1) return false;
  bucket.tokens -= 1;
  return true;
}

int RateLimiter::RetryAfterSeconds(const std::string& key) {
  std::lock_guard lock(mutex_);
  auto it = buckets_.find(key);
  if (it == buckets_.end() || settings_.requestsPerSecond <= 0) return 1;
  const double missing = 1 - it->second.tokens;
  // With 0.25 tokens left at 0.5 per second, 0.75 / 0.5 = 1.5 is rounded up to 2.
  return std::max(1, static_cast<int>(std::ceil(missing / settings_.requestsPerSecond)));
}

}  // namespace dana::server
