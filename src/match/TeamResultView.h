#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <QVariantList>

#include "match/BoardItem.h"
#include "match/GameResultModel.h"

namespace dana::match {

// One team's row of the results: its colour, final score and players.
class TeamResultView : public BoardItem {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(int teamColor READ TeamColorNumber NOTIFY changed)
  Q_PROPERTY(int rank READ Rank NOTIFY changed)
  Q_PROPERTY(QString rankText READ RankText NOTIFY changed)
  Q_PROPERTY(QString scoreText READ ScoreText NOTIFY changed)
  Q_PROPERTY(int slotCount READ SlotCount CONSTANT)
  // Each slot: { avatarId, displayName, isLocal }.
  Q_PROPERTY(QVariantList players READ Players NOTIFY changed)

 public:
  // `slotCount` 1 or 2: the one-player or the two-player row.
  TeamResultView(int slotCount, QObject* parent = nullptr) : BoardItem(parent), slotCount_(slotCount) {}

  void Setup(const TeamModel& teamModel, std::int64_t localUserId);

  int TeamColorNumber() const { return teamColor_; }
  int Rank() const { return rank_; }
  QString RankText() const;
  QString ScoreText() const { return scoreText_; }
  int SlotCount() const { return slotCount_; }
  QVariantList Players() const { return players_; }

 private:
  int slotCount_;
  int teamColor_ = 0;
  int rank_ = 0;
  QString scoreText_;
  QVariantList players_;
};

}  // namespace dana::match
