/*
 * Converts catalogue entries into Qt values, the id as a QString and the picture as a file URL,
 * for C++ callers and for QML. Lookups go through the catalogue the object holds, and ItemOf
 * builds the results on demand without opening a picture file.
 */
#include "avatars/AvatarsSO.h"

#include <QDir>
#include <QJSEngine>

#include "engine/Assets.h"
#include "wire/Log.h"

namespace dana::avatars {

AvatarsSO::AvatarsSO(AvatarCatalogue catalogue, QString pictureFolder, QObject* parent)
    : QObject(parent), catalogue_(std::move(catalogue)), folder_(std::move(pictureFolder)) {}

AvatarsSO& AvatarsSO::Shared() {
  // Never destroyed: QML singletons and views may read it until the process ends.
  static AvatarsSO* shared =
      new AvatarsSO(AvatarCatalogue::Shared(), engine::AssetPath(QStringLiteral("avatars")));
  return *shared;
}

AvatarsSO* AvatarsSO::create(QQmlEngine*, QJSEngine*) {
  AvatarsSO* instance = &Shared();
  // Without this the QML engine would take ownership of the singleton and delete it on shutdown,
  // while C++ code can still hold the reference from Shared.
  QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
  return instance;
}

AvatarItem AvatarsSO::ItemOf(const AvatarCatalogue::Entry& entry) const {
  return {QString::fromStdString(entry.id),
          QUrl::fromLocalFile(QDir(folder_).filePath(QString::fromStdString(entry.picture)))};
}

AvatarItem AvatarsSO::GetDefaultAvatar() const {
  // The dereference relies on the catalogue's own rule that its default id has an entry.
  return ItemOf(*catalogue_.Find(catalogue_.DefaultId()));
}

AvatarItem AvatarsSO::GetAvatar(const QString& id) const {
  const std::string key = id.toStdString();
  // "0" means the default even when the catalogue names another one: with default "5", asking for
  // "0" gives avatar 5.
  if (key == catalogue_.DefaultId() || key == "0") return GetDefaultAvatar();
  if (const AvatarCatalogue::Entry* entry = catalogue_.Find(key)) return ItemOf(*entry);
  wire::Log(wire::LogLevel::Error,
            "AvatarsSO:: GetAvatar:: avatar with clientKey " + key + " is not defined!");
  return GetDefaultAvatar();
}

AvatarItem AvatarsSO::GetRandomAvatar() {
  const auto& entries = catalogue_.Entries();
  // Draws from the whole list, entries that are not assignable included.
  return ItemOf(entries[std::uniform_int_distribution<std::size_t>(0, entries.size() - 1)(rng_)]);
}

std::vector<AvatarItem> AvatarsSO::GetAvailableAvatars() const {
  std::vector<AvatarItem> items;
  for (const auto& entry : catalogue_.Entries()) items.push_back(ItemOf(entry));
  return items;
}

QStringList AvatarsSO::AvatarIds() const {
  QStringList ids;
  for (const auto& entry : catalogue_.Entries()) ids << QString::fromStdString(entry.id);
  return ids;
}

}  // namespace dana::avatars
