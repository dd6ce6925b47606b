/*
 * Scans text once from left to right and writes Qt styled text. ToStyled() escapes ordinary
 * characters one by one and hands each '<' to ParseTag(), which returns a tag with its length or
 * nothing; in the latter case the '<' is escaped and scanning goes on with the next character.
 * Sprite tags go through SpriteUrl() to Resolve(), which finds the image and caches the answer.
 * The sprite functions share one instance, whose state is guarded by mutex_.
 */
#include "engine/RichText.h"

#include <QColor>
#include <QFileInfo>
#include <QQmlEngine>
#include <QStringView>
#include <QUrl>
#include <optional>

#include "engine/Assets.h"
#include "wire/Log.h"

namespace dana::engine {
namespace {

// A tag is short; past this many characters a '<' is just a character.
constexpr qsizetype kMaxTagLength = 64;

void AppendEscaped(QString& out, QChar c) {
  switch (c.unicode()) {
    case u'<':
      out += u"&lt;";
      break;
    case u'>':
      out += u"&gt;";
      break;
    case u'&':
      out += u"&amp;";
      break;
    case u'"':
      out += u"&quot;";
      break;
    case u'\n':
      out += u"<br>";
      break;
    case u'\r':
      break;  // "\r\n" is one break
    default:
      out += c;
  }
}

QString EscapeAll(QStringView text) {
  QString out;
  out.reserve(text.size() + text.size() / 8);
  for (QChar c : text) AppendEscaped(out, c);
  return out;
}

// Strips one pair of matching quotes, single or double, after trimming; a lone or mismatched quote
// stays, so the value then fails to parse.
QStringView Unquote(QStringView v) {
  v = v.trimmed();
  if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) {
    v = v.sliced(1, v.size() - 2);
  }
  return v;
}

bool IsHex(QStringView v) {
  for (QChar c : v) {
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) return false;
  }
  return !v.isEmpty();
}

// The colour as Qt writes it: #rrggbb, or #aarrggbb when not opaque.
std::optional<QString> ParseColor(QStringView value) {
  value = Unquote(value);
  if (value.startsWith(u'#')) {
    const QStringView hex = value.sliced(1);
    if (!IsHex(hex)) return std::nullopt;
    QString rgba;
    if (hex.size() == 3 || hex.size() == 4) {
      // Short forms double each digit: "#f80" becomes ff8800, then ff8800ff once the opaque alpha
      // is added below.
      for (QChar c : hex) rgba += QString(2, c);
    } else if (hex.size() == 6 || hex.size() == 8) {
      rgba = hex.toString();
    } else {
      return std::nullopt;
    }
    if (rgba.size() == 6) rgba += u"ff";
    // The tag has alpha last and Qt wants it first: ff000080 is rebuilt as #80ff0000, which name()
    // returns as is, while an alpha of ff gives the short #ff0000.
    const QColor color(QStringLiteral("#") + rgba.right(2) + rgba.left(6));  // Qt's #AARRGGBB
    if (!color.isValid()) return std::nullopt;
    return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
  }
  // The named colours of the common game text renderers.
  static const QHash<QString, QString> names = {
      {"black", "#000000"}, {"blue", "#0000ff"},      {"green", "#00ff00"},  {"grey", "#808080"},
      {"gray", "#808080"},  {"lightblue", "#add8e6"}, {"orange", "#ffa500"}, {"purple", "#a020f0"},
      {"red", "#ff0000"},   {"white", "#ffffff"},     {"yellow", "#ffff00"},
  };
  const auto it = names.constFind(value.toString().toLower());
  if (it == names.constEnd()) return std::nullopt;
  return *it;
}

std::optional<int> ParseIndex(QStringView value) {
  value = Unquote(value);
  // At most six characters keep n at or below 999999, so the int cannot overflow; a sign or an
  // inner space fails the digit test.
  if (value.isEmpty() || value.size() > 6) return std::nullopt;
  int n = 0;
  for (QChar c : value) {
    if (c < u'0' || c > u'9') return std::nullopt;
    n = n * 10 + (c.unicode() - u'0');
  }
  return n;
}

struct Tag {
  enum Kind { ColorOpen, ColorClose, Sprite } kind;
  QString color;
  int index = 0;
};

// The sprite tag's body after "sprite": "=N" and/or attributes "index=N name=v tint=1".
std::optional<int> ParseSpriteBody(QStringView body) {
  std::optional<int> index;
  body = body.trimmed();
  if (body.startsWith(u'=')) {
    qsizetype end = 1;
    while (end < body.size() && !body[end].isSpace()) ++end;
    // For "=5 tint=1" end stops at 2, the value is "5" and the loop below gets "tint=1".
    index = ParseIndex(body.sliced(1, end - 1));
    if (!index) return std::nullopt;
    body = body.sliced(end).trimmed();
  }
  while (!body.isEmpty()) {
    const qsizetype eq = body.indexOf(u'=');
    if (eq <= 0) return std::nullopt;
    const QStringView name = body.first(eq).trimmed();
    QStringView rest = body.sliced(eq + 1).trimmed();
    qsizetype end = 0;
    if (!rest.isEmpty() && (rest.front() == u'"' || rest.front() == u'\'')) {
      // A quoted value runs to its matching quote and may hold spaces; without that quote the tag
      // is rejected. The value keeps both quotes, which ParseIndex() strips.
      end = rest.indexOf(rest.front(), 1);
      if (end < 0) return std::nullopt;
      ++end;
    } else {
      while (end < rest.size() && !rest[end].isSpace()) ++end;
    }
    const QStringView value = rest.first(end);
    if (name.compare(u"index", Qt::CaseInsensitive) == 0) {
      index = ParseIndex(value);
      if (!index) return std::nullopt;
    }
    body = rest.sliced(end).trimmed();
  }
  // Still empty when no index was given, as with the body "name=x", so ParseTag() reports no tag.
  // Attributes other than index are skipped, and a later index replaces an earlier one.
  return index;
}

// The tag starting at text[at] == '<', and its length; nullopt when it is not one of ours.
std::optional<std::pair<Tag, qsizetype>> ParseTag(const QString& text, qsizetype at) {
  const qsizetype limit = std::min(text.size(), at + kMaxTagLength);
  qsizetype close = -1;
  // The first '>' ends the tag, even within quotes. Another '<' before it gives up, so that the
  // caller can try that one as a tag of its own.
  for (qsizetype i = at + 1; i < limit; ++i) {
    if (text[i] == u'>') {
      close = i;
      break;
    }
    if (text[i] == u'<') return std::nullopt;
  }
  if (close < 0) return std::nullopt;
  const QStringView body = QStringView(text).sliced(at + 1, close - at - 1);
  const qsizetype length = close - at + 1;
  const auto found = [length](Tag::Kind kind, QString color = {}, int index = 0) {
    return std::make_optional(std::make_pair(Tag{kind, std::move(color), index}, length));
  };
  if (body.trimmed().compare(u"/color", Qt::CaseInsensitive) == 0) return found(Tag::ColorClose);
  if (body.startsWith(u'#')) {
    if (auto color = ParseColor(body)) return found(Tag::ColorOpen, *color);
    return std::nullopt;
  }
  if (body.startsWith(u"color", Qt::CaseInsensitive)) {
    const QStringView rest = body.sliced(5).trimmed();
    if (!rest.startsWith(u'=')) return std::nullopt;
    if (auto color = ParseColor(rest.sliced(1))) return found(Tag::ColorOpen, *color);
    return std::nullopt;
  }
  if (body.startsWith(u"sprite", Qt::CaseInsensitive)) {
    const QStringView rest = body.sliced(6);
    // The word must end here: "sprites=3" is text, while "sprite=3" and "sprite index=3" go on.
    if (!rest.isEmpty() && !rest.front().isSpace() && rest.front() != u'=') return std::nullopt;
    if (auto index = ParseSpriteBody(rest)) return found(Tag::Sprite, {}, *index);
  }
  return std::nullopt;
}

}  // namespace

RichText::RichText() : directory_(AssetPath(QStringLiteral("images/sprites"))) {}

RichText& RichText::Instance() {
  static RichText instance;
  return instance;
}

RichText* RichText::create(QQmlEngine*, QJSEngine*) {
  // The instance is a function-local static, so the QML engine must not take ownership and delete
  // it.
  QQmlEngine::setObjectOwnership(&Instance(), QQmlEngine::CppOwnership);
  return &Instance();
}

QString RichText::Escape(const QString& text) {
  return EscapeAll(text);
}

QString RichText::ToStyled(const QString& text, int iconSize) {
  // convert() passes 0 by default, which selects kDefaultIconSize here.
  if (iconSize <= 0) iconSize = kDefaultIconSize;
  QString out;
  out.reserve(text.size() + text.size() / 4);
  int open = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (text[i] != u'<') {
      AppendEscaped(out, text[i]);
      continue;
    }
    const auto tag = ParseTag(text, i);
    if (!tag) {
      out += u"&lt;";
      continue;
    }
    switch (tag->first.kind) {
      case Tag::ColorOpen:
        out += QStringLiteral("<font color=\"%1\">").arg(tag->first.color);
        ++open;
        break;
      case Tag::ColorClose:
        // open counts the font elements written and not yet closed, so a closing tag is written
        // only for one that was opened.
        if (open > 0) {
          out += u"</font>";
          --open;
        }
        break;
      case Tag::Sprite: {
        const QString url = SpriteUrl(tag->first.index);
        if (!url.isEmpty()) {
          out += QStringLiteral(
                     "<img src=\"%1\" width=\"%2\" height=\"%2\" align=\"middle\" "
                     "style=\"vertical-align: middle\">")
                     .arg(EscapeAll(url))
                     .arg(iconSize);
        }
        break;
      }
    }
    // The loop's own ++i supplies the last step: a tag of length 8 at i = 10 moves i to 17, and
    // scanning resumes at 18.
    i += tag->second - 1;
  }
  while (open-- > 0) out += u"</font>";
  return out;
}

// Cached URLs and misses depend on the folder, so they are forgotten, and a missing sprite may
// warn again. Images given through SetSprite() stay.
void RichText::SetSpriteDirectory(const QString& directory) {
  RichText& self = Instance();
  std::lock_guard lock(self.mutex_);
  self.directory_ = directory;
  self.resolved_.clear();
  self.warned_.clear();
}

void RichText::SetSprite(int index, const QString& source) {
  RichText& self = Instance();
  std::lock_guard lock(self.mutex_);
  self.explicit_[index] = source;
  // Only this index is looked up anew; without this a cached URL or miss would hide the new
  // source.
  self.resolved_.remove(index);
}

void RichText::ResetSprites() {
  RichText& self = Instance();
  std::lock_guard lock(self.mutex_);
  self.directory_ = AssetPath(QStringLiteral("images/sprites"));
  self.explicit_.clear();
  self.resolved_.clear();
  self.warned_.clear();
}

QString RichText::SpriteUrl(int index) {
  RichText& self = Instance();
  std::lock_guard lock(self.mutex_);
  return self.Resolve(index);
}

// Tries the cache, then the explicit source, then the folder. A miss is cached as an empty URL, so
// an image file added later goes unnoticed until that cache entry is cleared.
QString RichText::Resolve(int index) {
  const auto cached = resolved_.constFind(index);
  if (cached != resolved_.constEnd()) return *cached;
  QString url;
  const auto given = explicit_.constFind(index);
  if (given != explicit_.constEnd()) {
    const QUrl asUrl(*given);
    // A one-letter scheme is a Windows drive, as in "C:/a.png", so it is taken as a path;
    // "qrc:/a.png" is kept as given. Explicit sources are not checked for existence.
    url = (asUrl.scheme().size() > 1) ? *given
                                      : QUrl::fromLocalFile(QFileInfo(*given).absoluteFilePath()).toString();
  } else {
    for (const char* ext : {".svg", ".png"}) {
      const QString path = directory_ + u'/' + QString::number(index) + QLatin1String(ext);
      if (QFileInfo(path).isFile()) {
        url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString();
        break;
      }
    }
  }
  if (url.isEmpty() && !warned_.contains(index)) {
    warned_.insert(index);
    wire::Log(wire::LogLevel::Warning, QStringLiteral("RichText:: ToStyled:: No image for sprite %1 in %2")
                                           .arg(index)
                                           .arg(directory_)
                                           .toStdString());
  }
  resolved_.insert(index, url);
  return url;
}

QString RichText::convert(const QString& text, int iconSize) const {
  return ToStyled(text, iconSize);
}

}  // namespace dana::engine
