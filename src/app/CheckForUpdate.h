#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QUrl>

#include "app/CheckForUpdateView.h"
#include "app/StartupResponse.h"

namespace dana::app {

// The update check of the boot: with the start-up data loaded, a newer target version opens
// the update popup and keeps IsChecking set (the boot waits) until the player chooses "later";
// below the minimum version only the update button is offered and the boot never goes on.
class CheckForUpdate : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isChecking READ IsChecking NOTIFY isCheckingChanged)
  Q_PROPERTY(QUrl viewTemplate READ ViewTemplate WRITE SetViewTemplate NOTIFY viewTemplateChanged)

 public:
  explicit CheckForUpdate(QObject* parent = nullptr);
  ~CheckForUpdate() override;

  // Reads the start-up data back from the data holder and tests it. A version text that
  // cannot be compared stops the boot here (logged).
  Q_INVOKABLE void Check();
  Q_INVOKABLE void ShowPopup();
  // Opens the update link; the boot does not continue.
  Q_INVOKABLE void UpdateNow();
  // Closes the popup and lets the boot continue.
  Q_INVOKABLE void UpdateLater();

  bool IsChecking() const { return isChecking_; }
  const StartupResponse& Response() const { return response_; }
  CheckForUpdateView* ViewInstance() const { return viewInstance_; }
  QUrl ViewTemplate() const { return viewTemplate_; }
  void SetViewTemplate(const QUrl& url);

 signals:
  void isCheckingChanged();
  void viewTemplateChanged();

 private:
  void SetIsChecking(bool checking);

  StartupResponse response_;
  bool isChecking_ = false;
  QUrl viewTemplate_;
  QPointer<CheckForUpdateView> viewInstance_;
};

}  // namespace dana::app
