#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QUrl>

namespace dana::ui {

// A text asset holding one string: set `text` in the layout, or `source` to a UTF-8 text file
// (a local file or a resource) whose contents become the text.
//
//   TextSO { id: rules; source: Qt.resolvedUrl("rules.txt") }   ...   text: rules.text
class TextSO : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text READ Text WRITE SetText NOTIFY textChanged)
  Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)

 public:
  // Files larger than this are refused (a text asset is a page, not a book).
  static constexpr qint64 kMaxBytes = 1 << 20;

  explicit TextSO(QObject* parent = nullptr);

  QString Text() const { return text_; }
  void SetText(const QString& text);
  QUrl source() const { return source_; }
  // Loads the file; on failure (missing, too large, not UTF-8) the text stays as it was and a
  // warning names the file.
  void setSource(const QUrl& source);

 signals:
  void textChanged();
  void sourceChanged();

 private:
  QString text_;
  QUrl source_;
};

}  // namespace dana::ui
