#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>
#include <vector>

namespace dana::avatars {

// A picture catalogue by id: every picture (*.svg, *.png) of one folder of the assets' images,
// its id the file name without extension. `folder` "categories" holds one icon per question
// category, named by the category's number (`CategoryModel::Id`, `GameQuestionModel::CategoryId`):
// "7.svg" is the icon of category 7.
//
// In QML: `IconsSO { id: icons; folder: "categories" }` and `icons.getIcon("7")`; a category's
// icon is simplest shown with `CategoryIcon { categoryId: 7 }`.
class IconsSO : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString folder READ Folder WRITE SetFolder NOTIFY folderChanged)
  Q_PROPERTY(QStringList iconIds READ IconIds NOTIFY folderChanged)

 public:
  struct Icon {
    QString Id;
    QUrl Sprite;
  };

  explicit IconsSO(QObject* parent = nullptr);

  // The picture of the one icon with that id; none (with an error line) when there is none.
  std::optional<QUrl> GetIcon(const QString& id) const;
  Q_INVOKABLE QUrl getIcon(const QString& id) const { return GetIcon(id).value_or(QUrl()); }

  const std::vector<Icon>& Icons() const { return icons_; }
  QStringList IconIds() const;
  QString Folder() const { return folder_; }
  // A folder name under the assets' images (no path parts); anything else is refused.
  void SetFolder(const QString& folder);

 signals:
  void folderChanged();

 private:
  QString folder_;
  std::vector<Icon> icons_;
};

}  // namespace dana::avatars
