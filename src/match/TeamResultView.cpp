/*
 * Turns a team's final data into the values a result row shows, with score and rank in Persian
 * digits.
 */
#include "match/TeamResultView.h"

#include <QVariantMap>

#include "match/TeamScoreView.h"

namespace dana::match {

void TeamResultView::Setup(const TeamModel& teamModel, std::int64_t localUserId) {
  Set(scoreText_, PersianNumber(teamModel.Points));
  // Any other number keeps the colour already set, 0 on a new row.
  if (teamModel.TeamNumber >= 1 && teamModel.TeamNumber <= 4) Set(teamColor_, teamModel.TeamNumber);
  Set(rank_, teamModel.Rank);
  QVariantList entries;
  // The shorter side decides: three players with slotCount_ 2 give two entries, one player gives
  // one.
  for (std::size_t i = 0; i < teamModel.Players.size() && static_cast<int>(i) < slotCount_; ++i) {
    const ResultPlayerModel& p = teamModel.Players[i];
    // A localUserId of 0 marks nobody, even a player whose Id is 0.
    entries.append(QVariantMap{{"avatarId", QString::fromStdString(p.Avatar)},
                               {"displayName", QString::fromStdString(p.DisplayName)},
                               {"isLocal", localUserId != 0 && p.Id == localUserId}});
  }
  Set(players_, entries);
}

QString TeamResultView::RankText() const {
  return PersianNumber(rank_);
}

}  // namespace dana::match
