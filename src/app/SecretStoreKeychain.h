#pragma once

#include <QString>
#include <atomic>
#include <chrono>

#include "app/SecretStore.h"

class QObject;
class QThread;

namespace dana::app {

// Secrets in the platform keyring through QtKeychain. The keyring jobs run on a worker
// thread with its own event loop, and every call waits at most `timeout` for the answer,
// so a keyring that hangs (a locked wallet, a bus with no secret service behind it) costs
// one time-out: after that the store answers Failed at once for the rest of the process.
class KeychainSecretStore : public ISecretStore {
 public:
  // Entries are named `keyPrefix` + key under `service`.
  KeychainSecretStore(QString service, QString keyPrefix, std::chrono::milliseconds timeout);
  ~KeychainSecretStore() override;

  // False when this session cannot have a keyring at all (no session bus on Linux);
  // answers without waiting.
  static bool SessionMayHaveKeyring();
  // True when the keyring answers a lookup within the time-out.
  bool Probe();

  QString Name() const override { return QStringLiteral("keyring"); }
  SecretRead Read(const QString& key) override;
  bool Write(const QString& key, const QString& value, QString* error = nullptr) override;
  bool Remove(const QString& key, QString* error = nullptr) override;

 private:
  enum class Op { Read, Write, Remove };
  struct Outcome;
  Outcome Run(Op op, const QString& key, const QString& value);

  QString service_;
  QString keyPrefix_;
  std::chrono::milliseconds timeout_;
  QThread* thread_ = nullptr;
  QObject* context_ = nullptr;  // lives on thread_
  std::atomic<bool> unresponsive_{false};
};

}  // namespace dana::app
