/*
 * Keeps a map of typed values in memory and mirrors it to a JSON file. Reads go through Find,
 * which loads the file on first use, and then Convert, which fits the stored type to the requested
 * one. Changes go through SetValue, which rewrites the whole document. The two token keys take
 * another path: they are cached in slots backed by the secret store, and a write of the document
 * first tries to move plain copies there. The private helpers rely on their callers to hold the
 * recursive mutex.
 */
#include "app/SaveManager.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cmath>
#include <limits>

#include "wire/Log.h"

namespace dana::app {
namespace {

void Info(const QString& text) {
  wire::Log(wire::LogLevel::Info, text.toStdString());
}
void Warn(const QString& text) {
  wire::Log(wire::LogLevel::Warning, text.toStdString());
}
void Error(const QString& text) {
  wire::Log(wire::LogLevel::Error, text.toStdString());
}

// These tags are part of the file format. Decode refuses a tag it does not know, so renaming one
// makes Load drop the entries already saved under the old name.
constexpr auto kBool = QLatin1String("bool");
constexpr auto kInt32 = QLatin1String("int32");
constexpr auto kInt64 = QLatin1String("int64");
constexpr auto kFloat = QLatin1String("float");
constexpr auto kDouble = QLatin1String("double");
constexpr auto kText = QLatin1String("text");

QJsonObject Encode(const SaveManager::Value& value) {
  return std::visit(
      [](const auto& v) -> QJsonObject {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, bool>) return {{kBool, v}};
        if constexpr (std::is_same_v<V, qint32>) return {{kInt32, v}};
        if constexpr (std::is_same_v<V, qint64>) return {{kInt64, v}};
        if constexpr (std::is_same_v<V, float>) return {{kFloat, static_cast<double>(v)}};
        if constexpr (std::is_same_v<V, double>) return {{kDouble, v}};
        if constexpr (std::is_same_v<V, QString>) return {{kText, v}};
      },
      value);
}

bool IsWhole(double d) {
  return std::isfinite(d) && d == std::floor(d);
}

// A stored entry: {"<type>": value}, or a bare JSON value. False when it is neither.
bool Decode(const QJsonValue& entry, SaveManager::Value& out) {
  QString type;
  QJsonValue v = entry;
  if (entry.isObject()) {
    const QJsonObject o = entry.toObject();
    // Exactly one member is required, as its name is the type tag: {"int32": 5} passes, {} and
    // {"int32": 5, "text": "a"} do not.
    if (o.size() != 1) return false;
    type = o.begin().key();
    v = o.begin().value();
  }
  if (type.isEmpty()) {  // bare value
    if (v.isBool()) {
      out = v.toBool();
    } else if (v.isString()) {
      out = v.toString();
    } else if (v.isDouble()) {
      const double d = v.toDouble();
      // The narrowest fitting type is chosen for a bare number: 5 becomes qint32, 3000000000
      // becomes qint64 and 0.5 stays double. Convert lets the getters read it as another number
      // type later.
      if (IsWhole(d) && d >= std::numeric_limits<qint32>::min() && d <= std::numeric_limits<qint32>::max())
        out = static_cast<qint32>(d);
      else if (IsWhole(d) &&
               std::fabs(d) <= 9007199254740992.0)  // 2^53: whole numbers a double holds exactly
        out = v.toInteger();
      else
        out = d;
    } else {
      return false;
    }
    return true;
  }
  if (type == kBool && v.isBool()) {
    out = v.toBool();
    return true;
  }
  if (type == kText && v.isString()) {
    out = v.toString();
    return true;
  }
  if (!v.isDouble()) return false;
  if (type == kFloat) {
    out = static_cast<float>(v.toDouble());
    return true;
  }
  if (type == kDouble) {
    out = v.toDouble();
    return true;
  }
  // The integer tags take whole numbers: {"int32": 2.5} is refused, not rounded, and {"int32":
  // 3000000000} fails the range test below.
  if (!IsWhole(v.toDouble())) return false;
  const qint64 i = v.toInteger();
  if (type == kInt64) {
    out = i;
    return true;
  }
  if (type == kInt32 && i >= std::numeric_limits<qint32>::min() && i <= std::numeric_limits<qint32>::max()) {
    out = static_cast<qint32>(i);
    return true;
  }
  return false;
}

// Converts a stored value to S: numbers convert between number types, text stays text.
template <class S>
std::optional<S> Convert(const SaveManager::Value& value) {
  // An exact match skips the trip through double, which could round a qint64 above 2^53.
  if (const S* exact = std::get_if<S>(&value)) return *exact;
  if constexpr (std::is_same_v<S, QString>) {
    return std::nullopt;
  } else {
    if (std::holds_alternative<QString>(value)) return std::nullopt;
    const double d = std::visit(
        [](const auto& v) -> double {
          if constexpr (std::is_arithmetic_v<std::decay_t<decltype(v)>>) return static_cast<double>(v);
          return 0;
        },
        value);
    if constexpr (std::is_same_v<S, bool>) {
      return d != 0;
    } else if constexpr (std::is_integral_v<S>) {
      if (!std::isfinite(d) || d < static_cast<double>(std::numeric_limits<S>::min()) ||
          d > static_cast<double>(std::numeric_limits<S>::max()))
        return std::nullopt;
      // Reached when a qint32 is requested and a qint64 is stored; the range test has passed, so
      // the cast keeps the value.
      if (const qint64* big = std::get_if<qint64>(&value)) return static_cast<S>(*big);
      // Fractions round to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5
      // gives -3.
      return static_cast<S>(std::llround(d));
    } else {
      return static_cast<S>(d);
    }
  }
}

}  // namespace

SaveManager::SaveManager(QString dataDir, std::unique_ptr<ISecretStore> secrets, QObject* parent)
    : QObject(parent), dataDir_(std::move(dataDir)), secrets_(std::move(secrets)) {
  if (!secrets_) secrets_ = CreateSecretStore(dataDir_);
}

SaveManager::~SaveManager() = default;

QString SaveManager::FilePath() const {
  return dataDir_ + QStringLiteral("/save.json");
}

bool SaveManager::IsProtectedKey(const QString& key) {
  return key == QLatin1String(kAccessTokenKey) || key == QLatin1String(kRefreshTokenKey);
}

void SaveManager::InitializeSave() {
  std::lock_guard lock(mutex_);
  if (initialized_) return;
  // Set before the work is done, so a failed read or write is not repeated by the next call; the
  // session goes on with the values in memory.
  initialized_ = true;
  QDir().mkpath(dataDir_);
  if (QFile::exists(FilePath()))
    Load();
  else
    StartFresh();
}

void SaveManager::StartFresh() {
  values_.clear();
  values_[QString::fromLatin1(kInitDataKey)] = qint32{1};
  WriteDocument();
}

void SaveManager::Load() {
  QFile file(FilePath());
  if (!file.open(QIODevice::ReadOnly)) {
    Error(QStringLiteral("SaveManager:: InitializeSave:: cannot read %1 (%2); starting a fresh save file")
              .arg(FilePath(), file.errorString()));
    StartFresh();
    return;
  }
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
  file.close();
  if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
    const QString why =
        parseError.error != QJsonParseError::NoError
            ? parseError.errorString() + QStringLiteral(" at offset ") + QString::number(parseError.offset)
            : QStringLiteral("not a JSON object");
    Error(QStringLiteral(
              "SaveManager:: InitializeSave:: save file %1 is damaged (%2); starting a fresh save file")
              .arg(FilePath(), why));
    StartFresh();
    return;
  }
  const QJsonObject root = doc.object();
  for (auto it = root.begin(); it != root.end(); ++it) {
    // A bad entry costs just itself. As values_ does not get it, the next write of the document
    // removes it from the file too.
    if (Value value; Decode(it.value(), value)) {
      values_[it.key()] = std::move(value);
    } else {
      Warn(QStringLiteral(
               "SaveManager:: InitializeSave:: entry \"%1\" of %2 is not a stored value; it is dropped")
               .arg(it.key(), FilePath()));
    }
  }
}

SaveManager::ProtectedSlot& SaveManager::LoadProtected(const QString& key) {
  ProtectedSlot& slot = protected_[key];
  if (slot.loaded) return slot;
  // Marked before the read, so the store is asked once per key: a failed or empty read is
  // remembered as no value until SetValue or a token move fills the slot. The returned reference
  // stays valid because std::map does not move its elements.
  slot.loaded = true;
  const SecretRead read = secrets_->Read(key);
  if (read.status == SecretStatus::Found) {
    slot.value = read.value;
  } else if (read.status == SecretStatus::Failed) {
    Error(QStringLiteral("SaveManager:: Get:: cannot read \"%1\" from the %2: %3")
              .arg(key, secrets_->Name(), read.error));
  }
  return slot;
}

std::optional<SaveManager::Value> SaveManager::Find(const QString& key) {
  InitializeSave();
  if (IsProtectedKey(key)) {
    // A protected value hides a plain one under the same key; without one the lookup falls through
    // to the map.
    if (const ProtectedSlot& slot = LoadProtected(key); slot.value) return Value(*slot.value);
  }
  // Plain values, and a token an older build left in plain form.
  if (auto it = values_.find(key); it != values_.end()) return it->second;
  return std::nullopt;
}

template <class S>
S SaveManager::GetAs(const QString& key) {
  std::lock_guard lock(mutex_);
  const std::optional<Value> value = Find(key);
  if (!value) return S{};
  if (std::optional<S> converted = Convert<S>(*value)) return *converted;
  Warn(QStringLiteral("SaveManager:: Get:: \"%1\" holds a value of another type; the default is used")
           .arg(key));
  return S{};
}

// The header's Get calls GetAs without seeing its body, so the types StoredType can yield are
// instantiated here. An unsigned 32-bit request, for example, arrives as qint64.
template bool SaveManager::GetAs<bool>(const QString&);
template qint32 SaveManager::GetAs<qint32>(const QString&);
template qint64 SaveManager::GetAs<qint64>(const QString&);
template float SaveManager::GetAs<float>(const QString&);
template double SaveManager::GetAs<double>(const QString&);
template QString SaveManager::GetAs<QString>(const QString&);

bool SaveManager::HasKey(const QString& key) {
  std::lock_guard lock(mutex_);
  return Find(key).has_value();
}

void SaveManager::SetValue(const QString& key, Value value) {
  std::lock_guard lock(mutex_);
  InitializeSave();
  if (IsProtectedKey(key)) {
    const QString* text = std::get_if<QString>(&value);
    if (!text) {
      Error(QStringLiteral("SaveManager:: Set:: \"%1\" takes text only; the value is not stored").arg(key));
      return;
    }
    ProtectedSlot& slot = LoadProtected(key);
    // Erased before the comparison, so that a plain copy forces the document to be rewritten
    // without it even when the token is unchanged.
    const bool hadPlain = values_.erase(key) > 0;
    if (slot.value == *text && !hadPlain) return;
    QString error;
    if (!secrets_->Write(key, *text, &error))
      Error(QStringLiteral(
                "SaveManager:: Set:: cannot store \"%1\" in the %2 (%3); it is kept for this session only")
                .arg(key, secrets_->Name(), error));
    slot.value = *text;
    if (hadPlain) WriteDocument();
    return;
  }
  // Variant equality covers the type as well: qint32 1 over a stored float 1 counts as a change
  // and is written with the new tag.
  if (auto it = values_.find(key); it != values_.end() && it->second == value) return;
  values_[key] = std::move(value);
  WriteDocument();
}

bool SaveManager::Save() {
  std::lock_guard lock(mutex_);
  InitializeSave();
  return WriteDocument();
}

void SaveManager::MoveTokensToProtectedStore() {
  for (auto it = values_.begin(); it != values_.end();) {
    const QString key = it->first;
    if (!IsProtectedKey(key)) {
      ++it;
      continue;
    }
    ProtectedSlot& slot = LoadProtected(key);
    const QString* plain = std::get_if<QString>(&it->second);
    if (slot.value || !plain) {  // the protected copy wins; a non-text token is no token
      it = values_.erase(it);
      continue;
    }
    QString error;
    // On failure the slot stays empty and the entry stays in values_, so the next write of the
    // document tries again.
    if (!secrets_->Write(key, *plain, &error)) {
      Error(QStringLiteral("SaveManager:: Save:: cannot move \"%1\" to the %2 (%3); it stays as it was")
                .arg(key, secrets_->Name(), error));
      ++it;
      continue;
    }
    slot.value = *plain;
    Info(QStringLiteral("SaveManager:: Save:: \"%1\" moved to the %2").arg(key, secrets_->Name()));
    // Erased after the store has accepted the token, so that a copy exists at each step of the
    // move.
    it = values_.erase(it);
  }
}

bool SaveManager::WriteDocument() {
  // Must come before the document is built, because it takes the moved tokens out of values_.
  MoveTokensToProtectedStore();
  QJsonObject root;
  for (const auto& [key, value] : values_) root.insert(key, Encode(value));
  const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
  QSaveFile file(FilePath());
  // QSaveFile writes to a temporary file, and commit renames it over the old one. The tests stop
  // at the first failure, so after a short write commit is not reached and the old file remains.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    Error(QStringLiteral("SaveManager:: Save:: cannot write %1 (%2); the previous file is kept")
              .arg(FilePath(), file.errorString()));
    return false;
  }
  QFile::setPermissions(FilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return true;
}

}  // namespace dana::app
