#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <mutex>
#include <string>
#include <type_traits>

#include "engine/Event.h"

namespace dana::engine {

// Localisation tables: one JSON object per table and locale,
// <directory>/<locale>/<Table>.json = {"KEY": "text", ...}, looked up by table and key:
//
//   Strings::Get("Errors", "CONNECTION_FAILED");
//   Strings::Get("Solo_Game_Ui", "CHOOSE_CATEGORY_DESC", teamName);   // "{0}" -> teamName
//
// Persian ("fa") is the default locale and English ("en") the second; the locale can
// change at run time (OnLocaleChanged, and localeChanged/revisionChanged for QML). A key
// missing from the current locale's table falls back to the other locale, then to the key
// itself, with one warning line per missing key. Tables are read on first use.
//
// In QML (after RegisterQml): `text: Strings.revision, Strings.get("Errors", "CONNECTION_FAILED")`
// re-evaluates when the locale changes, because the binding reads `revision`.
class Strings : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString locale READ locale WRITE setLocale NOTIFY localeChanged)
  Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
  Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY localeChanged)

 public:
  static inline const QString kDefaultLocale = QStringLiteral("fa");
  static inline const QString kSecondLocale = QStringLiteral("en");

  static Strings& Instance();

  // The text of `key` in `table`, with {0}, {1}... replaced by the arguments (QString,
  // C strings, std::string or numbers; numbers are written with ASCII digits).
  template <class... Args>
  static QString Get(const QString& table, const QString& key, const Args&... args) {
    return Instance().Lookup(table, key, QStringList{ToArg(args)...});
  }
  // Replaces {0}, {1}... in `text` ("{{" and "}}" are literal braces; "{0:N0}" takes the
  // argument as it is). A placeholder without an argument stays as written.
  static QString Format(const QString& text, const QStringList& args);

  static QString Locale() { return Instance().locale(); }
  // False (with a warning, nothing changed) for a locale without tables.
  static bool SetLocale(const QString& locale);
  static bool IsRightToLeft() { return Instance().rightToLeft(); }
  // Whether the current locale's table (or the fallback's) has the key.
  static bool Has(const QString& table, const QString& key);
  // Number of entries of the table in the current locale.
  static int EntryCount(const QString& table);
  // Where the locale folders are (default: the assets' l10n folder). Drops loaded tables.
  static void SetDirectory(const QString& directory);
  // Drops loaded tables and warnings; bindings refresh.
  static void Reload();
  static void RegisterQml(const char* uri = "Dana.Engine");

  // Raised with the new locale after a change.
  Event<QString> OnLocaleChanged;

  QString Lookup(const QString& table, const QString& key, const QStringList& args);

  QString locale() const;
  void setLocale(const QString& locale) { SetLocale(locale); }
  int revision() const { return revision_; }
  bool rightToLeft() const;
  Q_INVOKABLE QString get(const QString& table, const QString& key, const QVariantList& args = {});

 signals:
  void localeChanged();
  void revisionChanged();

 private:
  using Table = QHash<QString, QString>;
  Strings();
  template <class T>
  static QString ToArg(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
      return QString::fromStdString(value);
    } else if constexpr (std::is_convertible_v<const T&, QString>) {
      return QString(value);
    } else {
      static_assert(std::is_arithmetic_v<T>, "Strings::Get arguments are texts or numbers");
      return QString::number(value);
    }
  }
  // Caller holds mutex_.
  const Table& Load(const QString& locale, const QString& table);
  const QString* Find(const QString& locale, const QString& table, const QString& key);
  void WarnOnce(const QString& id, const QString& line);
  bool LocaleExists(const QString& locale) const;

  mutable std::mutex mutex_;
  QString directory_;
  QString locale_ = kDefaultLocale;
  QHash<QString, Table> tables_;  // by "locale/table"
  QSet<QString> warned_;
  int revision_ = 0;
};

}  // namespace dana::engine
