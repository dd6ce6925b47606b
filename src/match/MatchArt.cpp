/*
 * Turns picture names and team numbers into the file URLs and colour strings that the layout uses.
 */
#include "match/MatchArt.h"

#include "engine/Assets.h"
#include "match/CategoryPanel.h"
#include "match/TeamStyle.h"

namespace dana::match {

QUrl MatchArt::image(const QString& name) const {
  return QUrl::fromLocalFile(
      engine::AssetPath(QStringLiteral("images/match/") + name + QStringLiteral(".svg")));
}

QString MatchArt::teamColor(int team) const {
  // The hex text comes without the leading hash that a colour string needs.
  return "#" + CategoryPanel::TeamColorHex(team);
}

QString MatchArt::teamTint(int team) const {
  const TeamStyle* style = TeamStyleOf(team);
  // A number without a style yields null and gets the neutral tint.
  return style ? QString::fromLatin1(style->tint) : QStringLiteral("#ECEFF0");
}

}  // namespace dana::match
