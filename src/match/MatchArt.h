#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QUrl>

namespace dana::match {

// The pictures of the match board (assets/images/match/<name>.svg) and the team colours, for
// the layout: `MatchArt.image("coin")`, `MatchArt.teamColor(2)`.
class MatchArt : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit MatchArt(QObject* parent = nullptr) : QObject(parent) {}

  Q_INVOKABLE QUrl image(const QString& name) const;
  // Team 1 green, 2 blue, 3 red, 4 yellow; any other number a neutral grey.
  Q_INVOKABLE QString teamColor(int team) const;
  // A light tint of the team colour, for backgrounds.
  Q_INVOKABLE QString teamTint(int team) const;
};

}  // namespace dana::match
