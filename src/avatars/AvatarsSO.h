#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <random>
#include <vector>

#include "avatars/AvatarCatalogue.h"

class QQmlEngine;
class QJSEngine;

namespace dana::avatars {

// One avatar of the catalogue: its id (the server's `Avatar` value) and its picture.
struct AvatarItem {
  QString Id;
  QUrl Sprite;
  bool operator==(const AvatarItem&) const = default;
};

// The client's avatar catalogue: turns an avatar id from the server into a picture. Built over
// the shared catalogue file, with the pictures beside it (assets/avatars/).
//
// In QML: the singleton `AvatarsSO` — `AvatarsSO.sprite(id)`, `AvatarsSO.avatarIds`.
class AvatarsSO : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QStringList avatarIds READ AvatarIds CONSTANT)
  Q_PROPERTY(QString defaultAvatarId READ DefaultAvatarId CONSTANT)
  Q_PROPERTY(QString emptySeatAvatarId READ EmptySeatAvatarId CONSTANT)

 public:
  // `pictureFolder`: where the catalogue's picture files are.
  AvatarsSO(AvatarCatalogue catalogue, QString pictureFolder, QObject* parent = nullptr);

  // The catalogue of the assets (AvatarCatalogue::Shared()), made on first use, for the run.
  static AvatarsSO& Shared();
  static AvatarsSO* create(QQmlEngine*, QJSEngine*);

  // The default avatar for the default's id and for "0"; the entry of that id (exact
  // comparison); else an error line and the default avatar.
  AvatarItem GetAvatar(const QString& id) const;
  AvatarItem GetDefaultAvatar() const;
  // A uniformly drawn catalogue entry.
  AvatarItem GetRandomAvatar();
  // The whole catalogue, in its order.
  std::vector<AvatarItem> GetAvailableAvatars() const;

  QStringList AvatarIds() const;
  QString DefaultAvatarId() const { return QString::fromStdString(catalogue_.DefaultId()); }
  QString EmptySeatAvatarId() const { return QString::fromStdString(catalogue_.EmptySeatId()); }

  // For QML: the picture of GetAvatar(id), and the id it resolved to.
  Q_INVOKABLE QUrl sprite(const QString& id) const { return GetAvatar(id).Sprite; }
  Q_INVOKABLE QString resolve(const QString& id) const { return GetAvatar(id).Id; }
  Q_INVOKABLE bool has(const QString& id) const { return catalogue_.Has(id.toStdString()); }

 private:
  AvatarItem ItemOf(const AvatarCatalogue::Entry& entry) const;

  AvatarCatalogue catalogue_;
  QString folder_;
  std::mt19937_64 rng_{std::random_device{}()};
};

}  // namespace dana::avatars
