/*
 * Keeps one hub's live connections in memory, sends messages to them and runs the calls they make.
 * A session enters through AddSession, becomes reachable in OnOpened, has its calls queued by
 * OnInvocation and leaves in OnEnded. The send methods copy the matching sessions under registry_
 * and pass them to Deliver after releasing it, so nothing is sent while that lock is held. The
 * state is split over three mutexes: registry_ guards connections and groups, lifecycle_ guards
 * stopping and the sessions not yet ended, handlers_ guards methods and callbacks.
 */
#include "signalr/LocalHub.h"

#include <algorithm>
#include <cctype>

#include "wire/Log.h"

namespace dana::server::signalr {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

Json ArgumentArray(std::vector<Json>&& arguments) {
  Json array = Json::array();
  auto& items = array.get_ref<Json::array_t&>();
  items.reserve(arguments.size());
  for (auto& a : arguments) items.push_back(std::move(a));
  return array;
}

}  // namespace

// settings is kept by reference and must outlive the hub; OnOpened reads the connection limit from
// it at each opening.
LocalHub::LocalHub(std::string name, const HubSettings& settings, WorkerPool& workers)
    : name_(std::move(name)), settings_(settings), workers_(workers) {}

// --- Methods and callbacks ----------------------------------------------------------------

void LocalHub::RegisterMethod(std::string_view name, MethodHandler handler) {
  std::unique_lock lock(handlers_);
  // Replaces a handler already registered under the name, whatever its case. A call in progress
  // keeps the old one alive through the shared_ptr from FindMethod.
  methods_[Lower(name)] = std::make_shared<const MethodHandler>(std::move(handler));
}

void LocalHub::OnConnected(ConnectedHandler handler) {
  std::unique_lock lock(handlers_);
  connected_.push_back(std::move(handler));
}

void LocalHub::OnDisconnected(DisconnectedHandler handler) {
  std::unique_lock lock(handlers_);
  disconnected_.push_back(std::move(handler));
}

// Returns shared ownership so that Invoke can run the handler with no lock held; a long call then
// does not block RegisterMethod. nullptr means there is no such method.
std::shared_ptr<const MethodHandler> LocalHub::FindMethod(const std::string& name) const {
  std::shared_lock lock(handlers_);
  auto it = methods_.find(Lower(name));
  return it == methods_.end() ? nullptr : it->second;
}

// --- Sending -------------------------------------------------------------------------------

std::size_t LocalHub::Deliver(const std::vector<SessionPtr>& sessions, std::string_view target,
                              std::vector<Json>&& arguments) {
  if (sessions.empty()) return 0;
  // Written once; every connection queues the same text.
  const auto frame =
      std::make_shared<const std::string>(WriteInvocation(target, ArgumentArray(std::move(arguments))));
  std::size_t queued = 0;
  // Counts the sessions whose Send returned true, so the result can be lower than the number of
  // sessions.
  for (const auto& session : sessions) queued += session->Send(frame) ? 1 : 0;
  return queued;
}

std::size_t LocalHub::SendToUser(int64_t userId, std::string_view target, std::vector<Json> arguments) {
  std::vector<SessionPtr> sessions;
  {
    std::shared_lock lock(registry_);
    if (auto it = byUser_.find(userId); it != byUser_.end()) sessions = it->second;
  }
  return Deliver(sessions, target, std::move(arguments));
}

std::size_t LocalHub::SendToUsers(const std::vector<int64_t>& userIds, std::string_view target,
                                  std::vector<Json> arguments) {
  std::vector<SessionPtr> sessions;
  {
    std::unordered_set<int64_t> seen;
    std::shared_lock lock(registry_);
    for (int64_t id : userIds) {
      // A repeated id is skipped: {7, 7, 9} reads user 7 once. Sessions need no such check, since
      // OnOpened files each under one user.
      if (!seen.insert(id).second) continue;
      if (auto it = byUser_.find(id); it != byUser_.end()) {
        sessions.insert(sessions.end(), it->second.begin(), it->second.end());
      }
    }
  }
  return Deliver(sessions, target, std::move(arguments));
}

// Takes the connections that joined by id, then the sessions of member users. Both passes share
// seen, so a connection reached both ways is added once. Members with nothing open are passed
// over.
void LocalHub::CollectGroup(const std::string& group, std::vector<SessionPtr>& out,
                            std::unordered_set<const HubSession*>& seen) const {
  auto it = groups_.find(group);
  if (it == groups_.end()) return;
  for (const auto& id : it->second.connections) {
    if (auto s = open_.find(id); s != open_.end() && seen.insert(s->second.get()).second) {
      out.push_back(s->second);
    }
  }
  for (int64_t user : it->second.users) {
    if (auto u = byUser_.find(user); u != byUser_.end()) {
      for (const auto& s : u->second) {
        if (seen.insert(s.get()).second) out.push_back(s);
      }
    }
  }
}

std::size_t LocalHub::SendToGroup(std::string_view group, std::string_view target,
                                  std::vector<Json> arguments, std::string_view exceptConnectionId) {
  std::vector<SessionPtr> sessions;
  {
    std::unordered_set<const HubSession*> seen;
    std::shared_lock lock(registry_);
    if (!exceptConnectionId.empty()) {
      // Marking the excluded session as seen makes CollectGroup skip it in both passes. An id that
      // is not open excludes nobody.
      if (auto s = open_.find(std::string(exceptConnectionId)); s != open_.end())
        seen.insert(s->second.get());
    }
    CollectGroup(std::string(group), sessions, seen);
  }
  return Deliver(sessions, target, std::move(arguments));
}

std::size_t LocalHub::SendToConnection(std::string_view connectionId, std::string_view target,
                                       std::vector<Json> arguments) {
  std::vector<SessionPtr> sessions;
  {
    std::shared_lock lock(registry_);
    if (auto s = open_.find(std::string(connectionId)); s != open_.end()) sessions.push_back(s->second);
  }
  return Deliver(sessions, target, std::move(arguments));
}

std::size_t LocalHub::SendToAll(std::string_view target, std::vector<Json> arguments) {
  std::vector<SessionPtr> sessions;
  {
    std::shared_lock lock(registry_);
    sessions.reserve(open_.size());
    for (const auto& [id, s] : open_) sessions.push_back(s);
  }
  return Deliver(sessions, target, std::move(arguments));
}

// --- Groups ----------------------------------------------------------------------------------

void LocalHub::AddConnectionToGroup(std::string_view connectionId, std::string_view group) {
  std::unique_lock lock(registry_);
  const std::string id(connectionId);
  if (!open_.count(id)) return;  // an ended connection joins nothing
  // Both maps change under one exclusive lock: groups_ serves sending, and groupsOf_ lets OnEnded
  // find a connection's groups without scanning them all.
  groups_[std::string(group)].connections.insert(id);
  groupsOf_[id].insert(std::string(group));
}

void LocalHub::RemoveConnectionFromGroup(std::string_view connectionId, std::string_view group) {
  std::unique_lock lock(registry_);
  const std::string id(connectionId);
  const std::string name(group);
  if (auto it = groups_.find(name); it != groups_.end()) {
    it->second.connections.erase(id);
    // A group is kept only while it has a member of either kind, so the last removal erases it.
    if (it->second.connections.empty() && it->second.users.empty()) groups_.erase(it);
  }
  if (auto it = groupsOf_.find(id); it != groupsOf_.end()) {
    it->second.erase(name);
    if (it->second.empty()) groupsOf_.erase(it);
  }
}

void LocalHub::AddUserToGroup(int64_t userId, std::string_view group) {
  std::unique_lock lock(registry_);
  // Needs no open connection, and OnEnded leaves users in place, so membership lasts across
  // reconnects until RemoveUserFromGroup or RemoveGroup ends it.
  groups_[std::string(group)].users.insert(userId);
}

void LocalHub::RemoveUserFromGroup(int64_t userId, std::string_view group) {
  std::unique_lock lock(registry_);
  if (auto it = groups_.find(std::string(group)); it != groups_.end()) {
    it->second.users.erase(userId);
    if (it->second.connections.empty() && it->second.users.empty()) groups_.erase(it);
  }
}

void LocalHub::RemoveGroup(std::string_view group) {
  std::unique_lock lock(registry_);
  auto it = groups_.find(std::string(group));
  if (it == groups_.end()) return;
  // The reverse entries go first, because this loop reads the group's name and members through the
  // iterator that the erase below invalidates.
  for (const auto& id : it->second.connections) {
    if (auto g = groupsOf_.find(id); g != groupsOf_.end()) {
      g->second.erase(it->first);
      if (g->second.empty()) groupsOf_.erase(g);
    }
  }
  groups_.erase(it);
}

// True for a user added as such, and also when just one of the user's open connections joined the
// group.
bool LocalHub::IsUserInGroup(int64_t userId, std::string_view group) const {
  std::shared_lock lock(registry_);
  auto it = groups_.find(std::string(group));
  if (it == groups_.end()) return false;
  if (it->second.users.count(userId)) return true;
  if (auto u = byUser_.find(userId); u != byUser_.end()) {
    for (const auto& s : u->second) {
      if (it->second.connections.count(s->Context().connectionId)) return true;
    }
  }
  return false;
}

// --- Presence and closing ----------------------------------------------------------------------

bool LocalHub::IsUserConnected(int64_t userId) const {
  std::shared_lock lock(registry_);
  return byUser_.count(userId) > 0;
}

std::vector<int64_t> LocalHub::ConnectedUsers() const {
  std::shared_lock lock(registry_);
  std::vector<int64_t> users;
  users.reserve(byUser_.size());
  for (const auto& [id, _] : byUser_) users.push_back(id);
  // The map has no fixed order; sorting makes the result repeatable.
  std::sort(users.begin(), users.end());
  return users;
}

std::vector<std::string> LocalHub::ConnectionsOf(int64_t userId) const {
  std::shared_lock lock(registry_);
  std::vector<std::string> ids;
  if (auto it = byUser_.find(userId); it != byUser_.end()) {
    for (const auto& s : it->second) ids.push_back(s->Context().connectionId);
  }
  return ids;
}

// Closes from a copy, with registry_ released, since OnEnded needs that lock exclusively. The
// result counts the sessions asked to close, which may not have ended on return.
std::size_t LocalHub::CloseUser(int64_t userId, const std::optional<std::string>& error) {
  std::vector<SessionPtr> sessions;
  {
    std::shared_lock lock(registry_);
    if (auto it = byUser_.find(userId); it != byUser_.end()) sessions = it->second;
  }
  for (const auto& s : sessions) s->Close(error, false);
  return sessions.size();
}

bool LocalHub::CloseConnection(std::string_view connectionId, const std::optional<std::string>& error) {
  SessionPtr session;
  {
    std::shared_lock lock(registry_);
    if (auto s = open_.find(std::string(connectionId)); s != open_.end()) session = s->second;
  }
  if (session) session->Close(error, false);
  return session != nullptr;
}

// --- Sessions ------------------------------------------------------------------------------------

bool LocalHub::AddSession(const SessionPtr& session) {
  std::lock_guard lock(lifecycle_);
  // The test and the insert share one lock, so a session is either refused or part of the set that
  // Stop copies and closes.
  if (stopping_) return false;
  sessions_.insert(session);
  return true;
}

bool LocalHub::OnOpened(const SessionPtr& session) {
  const CallContext& context = session->Context();
  bool first = false;
  SessionPtr oldest;
  {
    std::lock_guard life(lifecycle_);
    // lifecycle_ stays held until the session is registered, so stopping cannot begin in between.
    // Code that needs both locks must take them in this order, or two threads could deadlock.
    if (stopping_) return false;
    std::unique_lock lock(registry_);
    open_[context.connectionId] = session;
    auto& mine = byUser_[context.userId];
    first = mine.empty();
    mine.push_back(session);
    // With a limit of 3, a fourth connection makes the size 4 and picks the front, the earliest.
    // It is only noted here, because Close must run after the locks are released.
    if (static_cast<int64_t>(mine.size()) > settings_.maxConnectionsPerUser) oldest = mine.front();
  }
  wire::Log(wire::LogLevel::NetworkInfo, "Hub [" + name_ + "]:: Connected:: user " +
                                             std::to_string(context.userId) + " connection " +
                                             context.connectionId);
  if (oldest) {
    // A fresh connection is always taken; the oldest one makes room.
    oldest->Close("This account opened too many connections to the hub.", false);
  }
  std::vector<ConnectedHandler> callbacks;
  {
    std::shared_lock lock(handlers_);
    callbacks = connected_;
  }
  if (!callbacks.empty()) {
    // Uses the queue that also carries the session's invocations and disconnect callbacks. The job
    // owns copies of the callback list and the context, so later registrations do not affect it.
    session->Calls().Post([callbacks = std::move(callbacks), context, first] {
      for (const auto& callback : callbacks) callback(context, first);
    });
  }
  return true;
}

void LocalHub::OnInvocation(const SessionPtr& session, ClientMessage message) {
  // The captured shared_ptr keeps the session alive until the call has run; the hub is captured as
  // a bare pointer and must outlive its queued calls.
  session->Calls().Post([this, session, message = std::move(message)] { Invoke(session, message); });
}

void LocalHub::Invoke(const SessionPtr& session, const ClientMessage& message) {
  const auto handler = FindMethod(message.target);
  HubResult result;
  if (!handler) {
    result = HubResult::Error("Unknown hub method '" + message.target + "'.");
  } else {
    try {
      result = (*handler)(session->Context(), message.arguments);
    } catch (const std::exception& e) {
      wire::Log(wire::LogLevel::Error, "Hub [" + name_ + "]:: " + message.target + ":: failed for user " +
                                           std::to_string(session->Context().userId) + ": " + e.what());
      // The client gets a general message, while the text of the exception goes to the log alone.
      result =
          HubResult::Error("An unexpected error occurred invoking '" + message.target + "' on the server.");
    } catch (...) {
      wire::Log(wire::LogLevel::Error, "Hub [" + name_ + "]:: " + message.target + ":: failed for user " +
                                           std::to_string(session->Context().userId));
      result =
          HubResult::Error("An unexpected error occurred invoking '" + message.target + "' on the server.");
    }
  }
  if (result.Failed()) {
    wire::Log(wire::LogLevel::NetworkInfo, "Hub [" + name_ + "]:: " + message.target + ":: user " +
                                               std::to_string(session->Context().userId) + ": " +
                                               *result.error);
  }
  // Without an invocation id the client expects no answer: the handler has still run, but its
  // result is not sent.
  if (message.invocationId) {
    session->Send(std::make_shared<const std::string>(WriteCompletion(*message.invocationId, result)));
  }
}

void LocalHub::OnEnded(const SessionPtr& session) {
  const CallContext& context = session->Context();
  bool wasOpen = false;
  bool last = false;
  {
    std::unique_lock lock(registry_);
    // Comparing the session as well as the id keeps one that never opened, or whose id now maps to
    // another session, from removing an entry that is not its own. No disconnect callback runs in
    // that case.
    if (auto it = open_.find(context.connectionId); it != open_.end() && it->second == session) {
      wasOpen = true;
      open_.erase(it);
      auto& mine = byUser_[context.userId];
      mine.erase(std::remove(mine.begin(), mine.end(), session), mine.end());
      // The emptied entry must go, since IsUserConnected and ConnectedUsers look at the keys
      // alone. When user 7 has two connections, last is false for the first to end and true for
      // the second.
      if (mine.empty()) {
        byUser_.erase(context.userId);
        last = true;
      }
      if (auto g = groupsOf_.find(context.connectionId); g != groupsOf_.end()) {
        for (const auto& name : g->second) {
          if (auto group = groups_.find(name); group != groups_.end()) {
            group->second.connections.erase(context.connectionId);
            if (group->second.connections.empty() && group->second.users.empty()) groups_.erase(group);
          }
        }
        groupsOf_.erase(g);
      }
    }
  }
  if (wasOpen) {
    std::vector<DisconnectedHandler> callbacks;
    {
      std::shared_lock lock(handlers_);
      callbacks = disconnected_;
    }
    if (!callbacks.empty()) {
      session->Calls().Post([callbacks = std::move(callbacks), context, last] {
        for (const auto& callback : callbacks) callback(context, last);
      });
    }
  }
  // Leaves sessions_ last, once the disconnect callbacks have been posted, so a Stop that finds
  // the set empty does not return ahead of them.
  std::lock_guard lock(lifecycle_);
  sessions_.erase(session);
  ended_.notify_all();
}

void LocalHub::Stop(std::chrono::milliseconds wait) {
  std::vector<SessionPtr> sessions;
  {
    std::lock_guard lock(lifecycle_);
    stopping_ = true;
    sessions.assign(sessions_.begin(), sessions_.end());
  }
  for (const auto& s : sessions) s->Close("The server is shutting down.", true);
  // Drops these references so that the list does not keep ended sessions alive during the wait.
  sessions.clear();
  std::unique_lock lock(lifecycle_);
  if (!ended_.wait_for(lock, wait, [this] { return sessions_.empty(); })) {
    std::vector<SessionPtr> rest(sessions_.begin(), sessions_.end());
    // OnEnded takes lifecycle_, which is not recursive, so the lock is released while Abort runs.
    lock.unlock();
    for (const auto& s : rest) s->Abort("the server is stopping");
    rest.clear();
    lock.lock();
    // This wait is bounded too: with wait at 5000 ms both add up to about 7 seconds, after which
    // Stop returns even if sessions remain.
    ended_.wait_for(lock, std::chrono::seconds(2), [this] { return sessions_.empty(); });
  }
}

void LocalHub::Resume() {
  std::lock_guard lock(lifecycle_);
  stopping_ = false;
}

}  // namespace dana::server::signalr
