#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

#include "config/Settings.h"
#include "core/Clock.h"

namespace dana::server {

// A token bucket per client key (the peer address): `burst` requests at once, refilled at
// `requestsPerSecond`. Buckets that are full again are dropped, so the table stays as large
// as the set of clients active in the last few seconds.
class RateLimiter {
 public:
  RateLimiter(RateLimitSettings settings, Clock clock);

  // True when the client may make one more request now (and counts it).
  bool Allow(const std::string& key);
  // Seconds until the client's next request would be allowed (at least 1), for Retry-After.
  int RetryAfterSeconds(const std::string& key);

 private:
  struct Bucket {
    double tokens = 0;
    TimePoint updated;
  };
  void Refill(Bucket& bucket, TimePoint now) const;
  void Prune(TimePoint now);

  RateLimitSettings settings_;
  Clock clock_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  std::size_t callsSincePrune_ = 0;
};

}  // namespace dana::server
