#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QQuickItem>

namespace dana::ui {

// A badge with a count (friend requests, unread chats, news): ShowCount writes the count in
// Persian digits and shows the badge for a count above zero, hides it otherwise. The badge
// (`pivot`, this item unless set) starts hidden.
class CounterIndicator : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString countText READ CountText NOTIFY countTextChanged)
  Q_PROPERTY(QQuickItem* pivot READ Pivot WRITE SetPivot NOTIFY pivotChanged)

 public:
  explicit CounterIndicator(QQuickItem* parent = nullptr);

  Q_INVOKABLE void ShowCount(int count);

  QString CountText() const { return countText_; }
  QQuickItem* Pivot() const;
  void SetPivot(QQuickItem* pivot);

 signals:
  void countTextChanged();
  void pivotChanged();

 protected:
  void componentComplete() override;

 private:
  QString countText_;
  QPointer<QQuickItem> pivot_;
};

}  // namespace dana::ui
