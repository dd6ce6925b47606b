#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>

#include "match/BoardItem.h"

namespace dana::match {

// One team's score entry: its colour, title, score in Persian digits and turn indicator.
class TeamScoreView : public BoardItem {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(int teamNumber READ TeamNumber NOTIFY changed)
  Q_PROPERTY(int teamColor READ TeamColorNumber NOTIFY changed)
  Q_PROPERTY(QString title READ Title NOTIFY changed)
  Q_PROPERTY(QString scoreText READ ScoreText NOTIFY changed)
  Q_PROPERTY(int score READ Score NOTIFY changed)
  Q_PROPERTY(bool isTurn READ IsTurn NOTIFY changed)
  // The team plays in this match (it has players or a score); the layout shows only these.
  Q_PROPERTY(bool present READ Present NOTIFY changed)

 public:
  explicit TeamScoreView(QObject* parent = nullptr) : BoardItem(parent) {}

  // `matchKind` is the stored "match make" kind: 1 (solo) titles from "Solo_Game_Ui".
  void Setup(int team, int matchKind);
  void SetScore(int score);
  void HighlightTurn() { Set(isTurn_, true); }
  void DeHighlightTurn() { Set(isTurn_, false); }
  void SetPresent(bool present) { Set(present_, present); }

  int TeamNumber() const { return TeamNumber_; }
  int TeamColorNumber() const { return teamColor_; }
  QString Title() const { return title_; }
  QString ScoreText() const { return scoreText_; }
  int Score() const { return Score_; }
  bool IsTurn() const { return isTurn_; }
  bool Present() const { return present_; }

 private:
  int TeamNumber_ = 0;
  int teamColor_ = 0;
  QString title_, scoreText_;
  int Score_ = -1;
  bool isTurn_ = false;
  bool present_ = false;
};

// The text keys of the four team colours.
QString TeamColorKey(int team);
// Persian digits of a number.
QString PersianNumber(long long value);

}  // namespace dana::match
