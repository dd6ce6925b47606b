/*
 * Reads and writes small values by key in a QSettings store, with one mutex held around the keyed
 * operations. The setters share one function that stores, syncs and checks the result, so a failed
 * write shows up in the log and not at the caller.
 */
#include "app/PlayerPrefsManager.h"

#include <QSettings>

#include "wire/Log.h"

namespace dana::app {

PlayerPrefsManager::PlayerPrefsManager(const QString& iniPath, QObject* parent)
    : QObject(parent),
      settings_(iniPath.isEmpty() ? std::make_unique<QSettings>()
                                  : std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

PlayerPrefsManager::~PlayerPrefsManager() = default;

QString PlayerPrefsManager::Location() const {
  return settings_->fileName();
}

// Location() is called here with the mutex held; it must stay free of locking, because one thread
// cannot lock a std::mutex twice.
void PlayerPrefsManager::Write(const QString& key, const QVariant& value) {
  std::lock_guard lock(mutex_);
  settings_->setValue(key, value);
  settings_->sync();
  if (settings_->status() != QSettings::NoError)
    wire::Log(wire::LogLevel::Error, QStringLiteral("PlayerPrefsManager:: Set:: cannot write \"%1\" to %2")
                                         .arg(key, Location())
                                         .toStdString());
}

void PlayerPrefsManager::SaveMatchType(int matchmakeType) {
  SetInt(QString::fromLatin1(kMatchMakeKey), matchmakeType);
}

int PlayerPrefsManager::GetMatchType() {
  return GetInt(QString::fromLatin1(kMatchMakeKey), 0);
}

void PlayerPrefsManager::SetInt(const QString& key, int value) {
  Write(key, value);
}

int PlayerPrefsManager::GetInt(const QString& key, int defaultValue) {
  std::lock_guard lock(mutex_);
  bool ok = false;
  // A missing key gives an invalid QVariant, whose toInt fails just as it does for the text "abc",
  // so both end at the default; a stored 0 is returned as 0 even when the default is 5.
  const int value = settings_->value(key).toInt(&ok);
  return ok ? value : defaultValue;
}

void PlayerPrefsManager::SetString(const QString& key, const QString& value) {
  Write(key, value);
}

QString PlayerPrefsManager::GetString(const QString& key, const QString& defaultValue) {
  std::lock_guard lock(mutex_);
  return settings_->value(key, defaultValue).toString();
}

bool PlayerPrefsManager::HasKey(const QString& key) {
  std::lock_guard lock(mutex_);
  return settings_->contains(key);
}

void PlayerPrefsManager::DeleteKey(const QString& key) {
  std::lock_guard lock(mutex_);
  settings_->remove(key);
  settings_->sync();
}

}  // namespace dana::app
