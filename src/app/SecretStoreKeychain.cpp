/*
 * Turns the asynchronous keyring jobs of QtKeychain into blocking calls with a time limit. Run
 * posts a job to the worker thread and waits on a condition variable for the job's finished
 * signal; Read, Write, Remove and Probe translate its Outcome into their own results. The first
 * time-out sets a flag that makes later calls fail without posting a job. Callers must be on
 * another thread than the worker, whose event loop has to stay free to deliver the answer.
 */
#include "app/SecretStoreKeychain.h"

#include <qt6keychain/keychain.h>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace dana::app {

struct KeychainSecretStore::Outcome {
  bool answered = false;
  QKeychain::Error error = QKeychain::OtherError;
  QString text;
  QString errorString;
};

namespace {

// Shared between the waiting caller and the job through a shared_ptr, because a job may finish
// after Run has timed out and returned; it then still writes to live memory.
struct Pending {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  QKeychain::Error error = QKeychain::OtherError;
  QString text;
  QString errorString;
};

}  // namespace

KeychainSecretStore::KeychainSecretStore(QString service, QString keyPrefix,
                                         std::chrono::milliseconds timeout)
    : service_(std::move(service)), keyPrefix_(std::move(keyPrefix)), timeout_(timeout) {
  thread_ = new QThread;
  thread_->setObjectName(QStringLiteral("KeychainSecretStore"));
  // Has no parent, since Qt refuses to move an object that has one; work queued on it runs in the
  // worker's event loop.
  context_ = new QObject;
  context_->moveToThread(thread_);
  thread_->start();
}

KeychainSecretStore::~KeychainSecretStore() {
  thread_->quit();
  // A keyring call that hangs keeps its thread; it is left to the end of the process.
  if (!thread_->wait(QDeadlineTimer(std::chrono::seconds(2)))) return;
  delete context_;  // its thread has finished
  delete thread_;
}

bool KeychainSecretStore::SessionMayHaveKeyring() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
  // Looks for the user bus socket at its usual place when the address variable is unset.
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
#else
  return true;  // Android Keystore, Apple keychain, Windows credential store
#endif
}

KeychainSecretStore::Outcome KeychainSecretStore::Run(Op op, const QString& key, const QString& value) {
  Outcome outcome;
  // On the worker itself the wait below would block the very loop that must run the job.
  if (unresponsive_.load() || QThread::currentThread() == thread_) {
    outcome.errorString = QStringLiteral("the keyring did not answer");
    return outcome;
  }
  auto pending = std::make_shared<Pending>();
  // Copied into locals so that the queued lambda captures no `this` and does not depend on the
  // store still being there.
  const QString service = service_;
  const QString entry = keyPrefix_ + key;
  QMetaObject::invokeMethod(
      context_,
      [pending, op, service, entry, value] {
        QKeychain::Job* job = nullptr;
        switch (op) {
          case Op::Read:
            job = new QKeychain::ReadPasswordJob(service);
            break;
          case Op::Write: {
            auto* write = new QKeychain::WritePasswordJob(service);
            write->setTextData(value);
            job = write;
            break;
          }
          case Op::Remove:
            job = new QKeychain::DeletePasswordJob(service);
            break;
        }
        job->setAutoDelete(true);
        job->setInsecureFallback(false);  // never the plain-text settings file
        job->setKey(entry);
        QObject::connect(job, &QKeychain::Job::finished, job, [pending, op](QKeychain::Job* finished) {
          std::lock_guard lock(pending->mutex);
          pending->error = finished->error();
          pending->errorString = finished->errorString();
          if (op == Op::Read && finished->error() == QKeychain::NoError)
            pending->text = static_cast<QKeychain::ReadPasswordJob*>(finished)->textData();
          pending->finished = true;
          pending->done.notify_all();
        });
        job->start();
      },
      Qt::QueuedConnection);

  std::unique_lock lock(pending->mutex);
  // The predicate also covers an answer that arrives before the wait starts, and ignores spurious
  // wake-ups.
  if (!pending->done.wait_for(lock, timeout_, [&] { return pending->finished; })) {
    unresponsive_.store(true);
    outcome.errorString = QStringLiteral("the keyring did not answer within %1 ms").arg(timeout_.count());
    return outcome;
  }
  outcome.answered = true;
  outcome.error = pending->error;
  outcome.text = std::move(pending->text);
  outcome.errorString = pending->errorString;
  return outcome;
}

bool KeychainSecretStore::Probe() {
  if (!SessionMayHaveKeyring()) return false;
  const Outcome o = Run(Op::Read, QStringLiteral("__probe__"), {});
  // EntryNotFound is the expected answer for a name that was not stored and shows that the keyring
  // handles lookups; other errors count as no keyring.
  return o.answered && (o.error == QKeychain::NoError || o.error == QKeychain::EntryNotFound);
}

SecretRead KeychainSecretStore::Read(const QString& key) {
  SecretRead result;
  Outcome o = Run(Op::Read, key, {});
  if (o.answered && o.error == QKeychain::NoError) {
    result.status = SecretStatus::Found;
    result.value = std::move(o.text);
  } else if (o.answered && o.error == QKeychain::EntryNotFound) {
    result.status = SecretStatus::NotFound;
  } else {
    result.status = SecretStatus::Failed;
    result.error = o.errorString;
  }
  return result;
}

bool KeychainSecretStore::Write(const QString& key, const QString& value, QString* error) {
  const Outcome o = Run(Op::Write, key, value);
  const bool ok = o.answered && o.error == QKeychain::NoError;
  if (!ok && error) *error = o.errorString;
  return ok;
}

bool KeychainSecretStore::Remove(const QString& key, QString* error) {
  const Outcome o = Run(Op::Remove, key, {});
  // An entry that was not there is as good as removed, as in the sealed file store.
  const bool ok = o.answered && (o.error == QKeychain::NoError || o.error == QKeychain::EntryNotFound);
  if (!ok && error) *error = o.errorString;
  return ok;
}

}  // namespace dana::app
