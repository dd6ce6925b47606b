#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "config/Settings.h"
#include "signalr/HubHost.h"
#include "signalr/HubSession.h"
#include "signalr/WorkerPool.h"

namespace dana::server::signalr {

// A hub whose connections are the sessions of this process: the registry of connections by
// id and by user, the groups, the method table and the callbacks.
class LocalHub final : public Hub, public SessionOwner {
 public:
  LocalHub(std::string name, const HubSettings& settings, WorkerPool& workers);

  // Hub
  const std::string& Name() const override { return name_; }
  void RegisterMethod(std::string_view name, MethodHandler handler) override;
  void OnConnected(ConnectedHandler handler) override;
  void OnDisconnected(DisconnectedHandler handler) override;
  std::size_t SendToUser(int64_t userId, std::string_view target, std::vector<Json> arguments) override;
  std::size_t SendToUsers(const std::vector<int64_t>& userIds, std::string_view target,
                          std::vector<Json> arguments) override;
  std::size_t SendToGroup(std::string_view group, std::string_view target, std::vector<Json> arguments,
                          std::string_view exceptConnectionId = {}) override;
  std::size_t SendToConnection(std::string_view connectionId, std::string_view target,
                               std::vector<Json> arguments) override;
  std::size_t SendToAll(std::string_view target, std::vector<Json> arguments) override;
  void AddConnectionToGroup(std::string_view connectionId, std::string_view group) override;
  void RemoveConnectionFromGroup(std::string_view connectionId, std::string_view group) override;
  void AddUserToGroup(int64_t userId, std::string_view group) override;
  void RemoveUserFromGroup(int64_t userId, std::string_view group) override;
  void RemoveGroup(std::string_view group) override;
  bool IsUserInGroup(int64_t userId, std::string_view group) const override;
  bool IsUserConnected(int64_t userId) const override;
  std::vector<int64_t> ConnectedUsers() const override;
  std::vector<std::string> ConnectionsOf(int64_t userId) const override;
  std::size_t CloseUser(int64_t userId, const std::optional<std::string>& error) override;
  bool CloseConnection(std::string_view connectionId, const std::optional<std::string>& error) override;

  // SessionOwner
  bool OnOpened(const std::shared_ptr<HubSession>& session) override;
  void OnInvocation(const std::shared_ptr<HubSession>& session, ClientMessage message) override;
  void OnEnded(const std::shared_ptr<HubSession>& session) override;

  // A session whose WebSocket is being accepted; false when the hub is stopping.
  bool AddSession(const std::shared_ptr<HubSession>& session);

  // Stopping: refuses new sessions and closes every session with a close message that asks
  // clients to come back; waits until they have ended or `wait` has passed, then drops the
  // rest and waits for them to end. Resume() accepts sessions again.
  void Stop(std::chrono::milliseconds wait);
  void Resume();

 private:
  using SessionPtr = std::shared_ptr<HubSession>;
  struct Group {
    std::unordered_set<std::string> connections;
    std::unordered_set<int64_t> users;
  };

  // Every open session the group reaches, each once (registry lock held).
  void CollectGroup(const std::string& group, std::vector<SessionPtr>& out,
                    std::unordered_set<const HubSession*>& seen) const;
  static std::size_t Deliver(const std::vector<SessionPtr>& sessions, std::string_view target,
                             std::vector<Json>&& arguments);
  std::shared_ptr<const MethodHandler> FindMethod(const std::string& name) const;
  void Invoke(const SessionPtr& session, const ClientMessage& message);

  const std::string name_;
  const HubSettings& settings_;
  WorkerPool& workers_;

  mutable std::shared_mutex registry_;
  std::unordered_map<std::string, SessionPtr> open_;                 // by connection id
  std::unordered_map<int64_t, std::vector<SessionPtr>> byUser_;      // in connection order
  std::unordered_map<std::string, Group> groups_;                    // by group name
  std::unordered_map<std::string, std::set<std::string>> groupsOf_;  // connection id -> groups

  mutable std::mutex lifecycle_;
  std::condition_variable ended_;
  std::unordered_set<SessionPtr> sessions_;  // every session not yet ended, open or not
  bool stopping_ = false;

  mutable std::shared_mutex handlers_;
  std::map<std::string, std::shared_ptr<const MethodHandler>> methods_;  // by lower-case name
  std::vector<ConnectedHandler> connected_;
  std::vector<DisconnectedHandler> disconnected_;
};

}  // namespace dana::server::signalr
