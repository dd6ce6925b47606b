/*
 * Lists the picture files of one folder under the assets' images and finds a picture by its file's
 * base name. SetFolder checks the folder name, takes the sorted list from Listing and signals the
 * change; GetIcon and IconIds then read the object's own copy. Listing's cache is shared by the
 * IconsSO objects of the process, so several of them on one folder cost a single directory scan.
 */
#include "avatars/IconsSO.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <tuple>

#include "engine/Assets.h"
#include "wire/Log.h"

namespace dana::avatars {

IconsSO::IconsSO(QObject* parent) : QObject(parent) {
  SetFolder(QStringLiteral("categories"));
}

namespace {

// The pictures of a folder of the assets' images, numbered ones in number order (2 before 10),
// then the named ones by name. Read once per folder: the assets do not change during a run.
const std::vector<IconsSO::Icon>& Listing(const QString& folder) {
  static QHash<QString, std::vector<IconsSO::Icon>> listings;
  auto it = listings.find(folder);
  if (it != listings.end()) return *it;
  const QDir dir(engine::AssetPath(QStringLiteral("images/") + folder));
  QStringList files = dir.entryList({QStringLiteral("*.svg"), QStringLiteral("*.png")}, QDir::Files);
  const auto key = [](const QString& file) {
    bool numbered = false;
    const int number = file.section(QLatin1Char('.'), 0, 0).toInt(&numbered);
    // Tuples compare from left to right and false sorts before true, giving 2.svg, 10.svg,
    // arrow.png. The full file name breaks ties: 7.png comes before 7.svg, so GetIcon("7") finds
    // the PNG.
    return std::make_tuple(!numbered, numbered ? number : 0, file);
  };
  std::sort(files.begin(), files.end(), [&](const QString& a, const QString& b) { return key(a) < key(b); });
  std::vector<IconsSO::Icon> icons;
  for (const QString& file : files) {
    icons.push_back({file.section(QLatin1Char('.'), 0, 0), QUrl::fromLocalFile(dir.filePath(file))});
  }
  return *listings.insert(folder, std::move(icons));
}

}  // namespace

void IconsSO::SetFolder(const QString& folder) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
  // The pattern admits no dot or slash, so "../config" is refused; the current folder and icons
  // then stay as they were.
  if (!plain.match(folder).hasMatch()) {
    wire::Log(wire::LogLevel::Error,
              "IconsSO:: SetFolder:: refused the folder \"" + folder.toStdString() + "\"");
    return;
  }
  if (folder == folder_ && !icons_.empty()) return;
  folder_ = folder;
  icons_ = Listing(folder);
  emit folderChanged();
}

std::optional<QUrl> IconsSO::GetIcon(const QString& id) const {
  for (const Icon& icon : icons_) {
    if (icon.Id == id) return icon.Sprite;
  }
  wire::Log(wire::LogLevel::Error,
            "IconsSO:: GetIcon:: There is no icon with Id of " + id.toStdString() + " in array!");
  return std::nullopt;
}

QStringList IconsSO::IconIds() const {
  QStringList ids;
  for (const Icon& icon : icons_) ids << icon.Id;
  return ids;
}

}  // namespace dana::avatars
