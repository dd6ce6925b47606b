/*
 * Shows a count on a badge that is either this item or a separate pivot, and moves the visibility
 * to the pivot once one is set.
 */
#include "ui/CounterIndicator.h"

#include "text/PersianNumbers.h"

namespace dana::ui {

CounterIndicator::CounterIndicator(QQuickItem* parent) : QQuickItem(parent) {
  setVisible(false);
}

void CounterIndicator::componentComplete() {
  QQuickItem::componentComplete();
  // Hides the badge again, because QML may have made it visible while setting its properties.
  if (QQuickItem* badge = Pivot()) badge->setVisible(false);
}

QQuickItem* CounterIndicator::Pivot() const {
  return pivot_ ? pivot_.data() : const_cast<CounterIndicator*>(this);
}

void CounterIndicator::SetPivot(QQuickItem* pivot) {
  if (pivot_ == pivot) return;
  pivot_ = pivot;
  if (pivot_) {
    // The constructor hid this item, which would also hide a pivot placed inside it.
    setVisible(true);  // the badge element carries the visibility now
    pivot_->setVisible(false);
  }
  emit pivotChanged();
}

void CounterIndicator::ShowCount(int count) {
  const std::string digits = text::PersianNumbersUtils::ToPersianNumbers(std::to_string(count));
  const QString text = QString::fromStdString(digits);
  if (countText_ != text) {
    countText_ = text;
    emit countTextChanged();
  }
  if (QQuickItem* badge = Pivot()) badge->setVisible(count > 0);
}

}  // namespace dana::ui
