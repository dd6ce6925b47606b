#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <mutex>

#include "engine/Singleton.h"

class QSettings;

namespace dana::app {

// The small preference store: integers (and a few texts) by key, over QSettings. Holds the
// kind of the current match search under "match make" (MatchmakeType as a number:
// None 0, Solo 1, Team 2). Every write is synced at once.
class PlayerPrefsManager : public QObject, public engine::Singleton<PlayerPrefsManager> {
  Q_OBJECT

 public:
  static constexpr char kMatchMakeKey[] = "match make";

  // `iniPath` names the file the preferences live in (for example "<data dir>/prefs.ini");
  // empty uses the platform's own store for this application.
  explicit PlayerPrefsManager(const QString& iniPath = {}, QObject* parent = nullptr);
  ~PlayerPrefsManager() override;

  void SaveMatchType(int matchmakeType);
  // The stored kind, 0 when none is stored (or it is not a number).
  int GetMatchType();

  void SetInt(const QString& key, int value);
  int GetInt(const QString& key, int defaultValue = 0);
  void SetString(const QString& key, const QString& value);
  QString GetString(const QString& key, const QString& defaultValue = {});
  bool HasKey(const QString& key);
  void DeleteKey(const QString& key);

  // Where the preferences are kept (a file path, or the platform store's name).
  QString Location() const;

 private:
  void Write(const QString& key, const QVariant& value);

  std::unique_ptr<QSettings> settings_;
  std::mutex mutex_;
};

}  // namespace dana::app
