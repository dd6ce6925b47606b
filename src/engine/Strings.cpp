/*
 * Looks up localized texts by table and key and fills in their arguments. get() turns QML values
 * into strings and calls Lookup(), which asks Find() for the current locale and then for one
 * fallback locale; Find() goes through Load(), which reads a JSON file on first use and keeps it
 * in tables_. A new locale, a new directory or a Reload() raises revision_ and emits signals.
 * mutex_ guards this shared state, and Load(), Find() and WarnOnce() expect the caller to hold it.
 */
#include "engine/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QRegularExpression>

#include "engine/Assets.h"
#include "wire/Log.h"

namespace dana::engine {
namespace {

// Locale and table names become file names: letters, digits, '_' and '-' only.
bool IsSafeName(const QString& name) {
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
  return pattern.match(name).hasMatch();
}

void Warn(const QString& line) {
  wire::Log(wire::LogLevel::Warning, line.toStdString());
}

}  // namespace

Strings::Strings() : directory_(AssetPath(QStringLiteral("l10n"))) {}

Strings& Strings::Instance() {
  static Strings instance;
  return instance;
}

// Works in one pass, and inserted arguments are not scanned again, so braces inside them stay.
// With "3" and "10", "{0} of {1:N0}" gives "3 of 10": what follows ':' or ',' is skipped, not
// applied. A placeholder that is malformed or has no matching argument is treated as ordinary
// text.
QString Strings::Format(const QString& text, const QStringList& args) {
  QString out;
  out.reserve(text.size() + 16);
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c == u'{' && i + 1 < n && text[i + 1] == u'{') {
      out += u'{';
      ++i;
      continue;
    }
    if (c == u'}' && i + 1 < n && text[i + 1] == u'}') {
      out += u'}';
      ++i;
      continue;
    }
    if (c == u'{') {
      // {index} or {index:format} / {index,alignment}
      qsizetype j = i + 1;
      int index = 0;
      int digits = 0;
      // isDigit() also accepts digits of other scripts, hence the ASCII check; six digits at most
      // keep index within int.
      while (j < n && text[j].isDigit() && text[j].unicode() < 128 && digits < 6) {
        index = index * 10 + (text[j].unicode() - u'0');
        ++j;
        ++digits;
      }
      qsizetype close = j;
      if (digits > 0 && j < n && (text[j] == u':' || text[j] == u',')) {
        close = text.indexOf(u'}', j);
        if (close < 0) close = n;
      }
      if (digits > 0 && close < n && text[close] == u'}' && index < args.size()) {
        out += args[index];
        i = close;
        continue;
      }
    }
    out += c;
  }
  return out;
}

QString Strings::locale() const {
  std::lock_guard lock(mutex_);
  return locale_;
}

bool Strings::rightToLeft() const {
  const QString current = locale();
  return current == u"fa" || current == u"ar" || current == u"he" || current == u"ur";
}

bool Strings::LocaleExists(const QString& locale) const {
  // The two built-in locales are accepted even without a folder. This reads directory_, so the
  // caller holds mutex_.
  return locale == kDefaultLocale || locale == kSecondLocale || QFileInfo(directory_ + u'/' + locale).isDir();
}

bool Strings::SetLocale(const QString& requested) {
  Strings& self = Instance();
  const QString locale = requested.trimmed().toLower();
  {
    std::lock_guard lock(self.mutex_);
    if (!IsSafeName(locale) || !self.LocaleExists(locale)) {
      Warn(QStringLiteral("Strings:: SetLocale:: Unknown locale \"%1\"; keeping \"%2\"")
               .arg(requested, self.locale_));
      return false;
    }
    if (locale == self.locale_) return true;
    self.locale_ = locale;
    ++self.revision_;
  }
  // Emitted after the lock is released, since a connected slot may call locale() or get(), which
  // lock mutex_ again.
  emit self.localeChanged();
  emit self.revisionChanged();
  self.OnLocaleChanged(locale);
  return true;
}

void Strings::SetDirectory(const QString& directory) {
  Strings& self = Instance();
  {
    std::lock_guard lock(self.mutex_);
    self.directory_ = directory;
  }
  // Reload() locks mutex_ itself, so the scope above must end first.
  Reload();
}

void Strings::Reload() {
  Strings& self = Instance();
  {
    std::lock_guard lock(self.mutex_);
    self.tables_.clear();
    self.warned_.clear();
    ++self.revision_;
  }
  emit self.revisionChanged();
}

// Prefixes such as "file:" and "key:" keep ids of different kinds apart. Reload() empties warned_,
// so a problem that persists is logged again.
void Strings::WarnOnce(const QString& id, const QString& line) {
  if (warned_.contains(id)) return;
  warned_.insert(id);
  Warn(line);
}

const Strings::Table& Strings::Load(const QString& locale, const QString& table) {
  const QString id = locale + u'/' + table;
  auto it = tables_.find(id);
  if (it != tables_.end()) return *it;
  // The empty table is stored before anything can fail, so a missing or broken file counts as
  // loaded with no entries and is not opened again until Reload().
  Table& entries = tables_[id];
  if (!IsSafeName(locale) || !IsSafeName(table)) {
    WarnOnce(QStringLiteral("name:") + table,
             QStringLiteral("Strings:: Load:: Invalid table name \"%1\"").arg(table));
    return entries;
  }
  const QString path = directory_ + u'/' + id + QStringLiteral(".json");
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    WarnOnce(QStringLiteral("file:") + id, QStringLiteral("Strings:: Load:: No table %1").arg(path));
    return entries;
  }
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) {
    const QString why = error.error != QJsonParseError::NoError
                            ? QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset)
                            : QStringLiteral("not a JSON object");
    WarnOnce(QStringLiteral("file:") + id,
             QStringLiteral("Strings:: Load:: Table %1 is unreadable: %2").arg(path, why));
    return entries;
  }
  const QJsonObject object = doc.object();
  for (auto entry = object.begin(); entry != object.end(); ++entry) {
    if (entry.value().isString()) {
      entries.insert(entry.key(), entry.value().toString());
    } else {
      WarnOnce(QStringLiteral("value:") + id + u'/' + entry.key(),
               QStringLiteral("Strings:: Load:: Entry \"%1\" of %2 is not a text").arg(entry.key(), path));
    }
  }
  return entries;
}

const QString* Strings::Find(const QString& locale, const QString& table, const QString& key) {
  const Table& entries = Load(locale, table);
  auto it = entries.constFind(key);
  return it == entries.constEnd() ? nullptr : &*it;
}

QString Strings::Lookup(const QString& table, const QString& key, const QStringList& args) {
  QString text;
  {
    std::lock_guard lock(mutex_);
    const QString* found = Find(locale_, table, key);
    if (!found) {
      // The default locale falls back to the second one, and each other locale to the default. The
      // warning below comes out even when the fallback has the text.
      const QString fallback = locale_ == kDefaultLocale ? kSecondLocale : kDefaultLocale;
      found = Find(fallback, table, key);
      WarnOnce(QStringLiteral("key:") + locale_ + u'/' + table + u'/' + key,
               QStringLiteral("Strings:: Get:: Key \"%1\" is missing from table \"%2\" (%3); %4")
                   .arg(key, table, locale_,
                        found ? QStringLiteral("using the \"%1\" text").arg(fallback)
                              : QStringLiteral("showing the key")));
    }
    // Copied under the lock, because found points into tables_, which Reload() clears.
    text = found ? *found : key;
  }
  return args.isEmpty() ? text : Format(text, args);
}

// True also when only the fallback has the key. Unlike Lookup(), it logs no missing key, though
// loading a table can still warn.
bool Strings::Has(const QString& table, const QString& key) {
  Strings& self = Instance();
  std::lock_guard lock(self.mutex_);
  const QString fallback = self.locale_ == kDefaultLocale ? kSecondLocale : kDefaultLocale;
  return self.Find(self.locale_, table, key) || self.Find(fallback, table, key);
}

// Counts the current locale's table only, with no fallback; a table that cannot be loaded gives 0.
int Strings::EntryCount(const QString& table) {
  Strings& self = Instance();
  std::lock_guard lock(self.mutex_);
  return static_cast<int>(self.Load(self.locale_, table).size());
}

QString Strings::get(const QString& table, const QString& key, const QVariantList& args) {
  QStringList texts;
  texts.reserve(args.size());
  for (const QVariant& arg : args) texts.append(arg.toString());
  return Lookup(table, key, texts);
}

void Strings::RegisterQml(const char* uri) {
  // Instance() is a static object, so the QML engine must not own and delete it.
  QQmlEngine::setObjectOwnership(&Instance(), QQmlEngine::CppOwnership);
  qmlRegisterSingletonInstance(uri, 1, 0, "Strings", &Instance());
}

}  // namespace dana::engine
