#pragma once

#include <QtQml/qqmlregistration.h>

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <mutex>

class QQmlEngine;
class QJSEngine;

namespace dana::engine {

// Turns the game's text tags into Qt styled text for a QML Text (textFormat StyledText or
// RichText):
//
//   <color=#RRGGBB>...</color>   (also #RGB, #RGBA, #RRGGBBAA, <color="red">, <#RRGGBB>)
//                                 -> <font color="#rrggbb">...</font>  (#aarrggbb with alpha)
//   <sprite index=N>, <sprite=N> -> <img src="file:///.../sprites/N.svg" width=.. height=..>
//
// Everything else is escaped, so "<b>" or "&" in a chat message shows literally and cannot
// add markup. A tag that does not parse is shown as text; a stray </color> is dropped and
// an unclosed one is closed at the end; an unknown sprite index is dropped (one warning
// per index). Line breaks become <br>.
//
// Sprite N is the image set with SetSprite(N, ...), else <sprite dir>/N.svg, else N.png;
// the sprite dir is the assets' images/sprites unless changed.
//
// In QML: `textFormat: Text.StyledText; text: RichText.convert(message, font.pixelSize)`.
class RichText : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static constexpr int kDefaultIconSize = 24;

  static RichText& Instance();
  static RichText* create(QQmlEngine*, QJSEngine*);

  // `iconSize`: the sprites' width and height in pixels (the text's pixel size fits).
  static QString ToStyled(const QString& text, int iconSize = kDefaultIconSize);
  // Plain text made safe for a styled Text (no tags recognised).
  static QString Escape(const QString& text);

  static void SetSpriteDirectory(const QString& directory);
  // `source`: a URL ("qrc:/...", "file:///...") or a file path.
  static void SetSprite(int index, const QString& source);
  // Back to the assets' folder and no explicit sprites.
  static void ResetSprites();
  // The image URL of sprite `index`, or empty when there is none.
  static QString SpriteUrl(int index);

  Q_INVOKABLE QString convert(const QString& text, int iconSize = 0) const;
  Q_INVOKABLE QString escape(const QString& text) const { return Escape(text); }

 private:
  RichText();
  QString Resolve(int index);  // caller holds mutex_

  std::mutex mutex_;
  QString directory_;
  QHash<int, QString> explicit_;
  QHash<int, QString> resolved_;  // cache, misses included
  QSet<int> warned_;
};

}  // namespace dana::engine
