#pragma once

#include <QJSValue>
#include <QPointer>
#include <functional>

#include "ui/BasePopup.h"

namespace dana::ui {

// The information popup: a text and one button that closes it and then runs its action.
class InfoPopup : public BasePopup {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString infoText READ InfoText WRITE SetInfoText NOTIFY infoTextChanged)
  Q_PROPERTY(QQuickItem* understandBtn READ UnderstandBtn WRITE SetUnderstandBtn NOTIFY understandBtnChanged)

 public:
  explicit InfoPopup(QQuickItem* parent = nullptr) : BasePopup(parent) {}

  void Setup(const QString& text, std::function<void()> onClick);
  // From QML: `onClick` is a function or undefined.
  Q_INVOKABLE void setup(const QString& text, const QJSValue& onClick = QJSValue());

  QString InfoText() const { return infoText_; }
  void SetInfoText(const QString& text);
  QQuickItem* UnderstandBtn() const { return understandBtn_; }
  void SetUnderstandBtn(QQuickItem* button);

 signals:
  void infoTextChanged();
  void understandBtnChanged();

 private slots:
  void OnUnderstandClicked();

 private:
  QString infoText_;
  QPointer<QQuickItem> understandBtn_;
  std::function<void()> onClick_;
};

}  // namespace dana::ui
