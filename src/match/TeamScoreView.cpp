/*
 * Fills one team's score entry and supplies the colour key and Persian digits; the result rows use
 * the same number formatting.
 */
#include "match/TeamScoreView.h"

#include "engine/Strings.h"
#include "match/TeamStyle.h"
#include "text/PersianNumbers.h"

namespace dana::match {

QString TeamColorKey(int team) {
  const TeamStyle* style = TeamStyleOf(team);
  return style ? QString::fromLatin1(style->key) : QString();
}

QString PersianNumber(long long value) {
  return QString::fromStdString(text::PersianNumbersUtils::ToPersianNumbers(std::to_string(value)));
}

void TeamScoreView::Setup(int team, int matchKind) {
  DeHighlightTurn();
  SetScore(0);
  Set(TeamNumber_, team);
  // By now the turn mark, score and team number are set; a team outside 1 to 4 keeps its earlier
  // title and colour.
  if (team < 1 || team > 4) return;
  // Every kind but 1 takes its titles from the shared table.
  const QString table = matchKind == 1 ? QStringLiteral("Solo_Game_Ui") : QStringLiteral("SharedGame_UI");
  Set(title_, engine::Strings::Get(table, TeamColorKey(team)));
  Set(teamColor_, team);
}

void TeamScoreView::SetScore(int score) {
  Set(scoreText_, PersianNumber(score));
  Set(Score_, score);
}

}  // namespace dana::match
