#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <variant>

#include "app/SecretStore.h"
#include "engine/Singleton.h"

namespace dana::app {

// The save file: typed values by key in one JSON document ("save.json" in the data folder),
// kept in memory once loaded and written back whole, atomically, after every change (the
// document on disk is always a complete old or new one, whatever happens mid-write). A file
// that cannot be read as a save document is reported in the log and replaced by a fresh
// store.
//
// The token keys ("user-access-token", "user-refresh-token") never go to the document: they
// are kept in the protected store (keyring or sealed file). A token found in plain form in
// the document (written by an older build) is still read, and is moved to the protected
// store at the next write of the document.
//
// Document shape: {"__InitData__": {"int32": 1}, "is registered": {"text": "1"},
// "music_volume": {"float": 1}, ...}; a bare JSON value is read too.
class SaveManager : public QObject, public engine::Singleton<SaveManager> {
  Q_OBJECT

 public:
  static constexpr char kInitDataKey[] = "__InitData__";
  static constexpr char kAccessTokenKey[] = "user-access-token";
  static constexpr char kRefreshTokenKey[] = "user-refresh-token";
  static constexpr char kIsRegisteredKey[] = "is registered";
  static constexpr char kMusicVolumeKey[] = "music_volume";
  static constexpr char kSfxVolumeKey[] = "sfx_volume";
  static constexpr char kGlobalVolumeKey[] = "global_volume";

  using Value = std::variant<bool, qint32, qint64, float, double, QString>;

  // The type a value of T is stored as.
  template <class T>
  using StoredType = std::conditional_t<
      std::is_same_v<T, bool> || std::is_same_v<T, QString> || std::is_floating_point_v<T>, T,
      std::conditional_t<std::is_integral_v<T> && sizeof(T) <= 4 && std::is_signed_v<T>, qint32, qint64>>;

  // `dataDir` holds the save file; `secrets` keeps the token keys (by default the keyring,
  // or the sealed file of `dataDir` when no keyring answers).
  explicit SaveManager(QString dataDir, std::unique_ptr<ISecretStore> secrets = nullptr,
                       QObject* parent = nullptr);
  ~SaveManager() override;

  // Idempotent: creates the file with "__InitData__" = 1 when there is none, else loads it.
  // Every other operation calls it first.
  void InitializeSave();

  // Stores the value and writes the whole file (nothing is written when the value is
  // unchanged). T: bool, integers, float, double, QString.
  template <class T>
  void Set(const QString& key, const T& value) {
    static_assert(std::is_arithmetic_v<T> || std::is_same_v<T, QString>, "unsupported save-file type");
    SetValue(key, Value(static_cast<StoredType<T>>(value)));
  }
  void Set(const QString& key, const char* utf8) { SetValue(key, Value(QString::fromUtf8(utf8))); }

  // The stored value, or the type's default (empty text, 0, false) when the key is missing.
  // Numbers convert between number types; text and numbers do not mix (default, with a warning).
  template <class T>
  T Get(const QString& key) {
    static_assert(std::is_arithmetic_v<T> || std::is_same_v<T, QString>, "unsupported save-file type");
    return static_cast<T>(GetAs<StoredType<T>>(key));
  }

  bool HasKey(const QString& key);
  // Writes the cached document; false (with an error line) when it could not be written,
  // in which case the previous file is left as it was.
  bool Save();

  QString FilePath() const;
  static bool IsProtectedKey(const QString& key);

 private:
  struct ProtectedSlot {
    bool loaded = false;
    std::optional<QString> value;
  };

  template <class S>
  S GetAs(const QString& key);
  void SetValue(const QString& key, Value value);
  std::optional<Value> Find(const QString& key);
  ProtectedSlot& LoadProtected(const QString& key);
  void Load();
  void StartFresh();
  void MoveTokensToProtectedStore();
  bool WriteDocument();

  QString dataDir_;
  std::unique_ptr<ISecretStore> secrets_;
  std::recursive_mutex mutex_;
  bool initialized_ = false;
  std::map<QString, Value> values_;
  std::map<QString, ProtectedSlot> protected_;
};

}  // namespace dana::app
