#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <vector>

#include "engine/Event.h"
#include "engine/Singleton.h"
#include "ui/IPopupView.h"

class QQmlEngine;
class QJSEngine;

namespace dana::ui {

// The back-navigation stack: popups register when first shown and leave when destroyed.
// The back key (Escape on a desktop, the Android back key) closes the newest popup that
// may be closed; with no popup open it is handed to OnQueueEmpty.
class BackHistoryManager : public QObject, public engine::Singleton<BackHistoryManager> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(int queueSize READ QueueSize NOTIFY queueSizeChanged)

 public:
  // No default argument: QML must take the instance from create(), not build its own.
  explicit BackHistoryManager(QObject* parent);
  ~BackHistoryManager() override;
  static BackHistoryManager* create(QQmlEngine*, QJSEngine*);

  void AddToHistory(IPopupView* popup);
  void RemoveFromList(IPopupView* popup);
  // One press of the back key.
  Q_INVOKABLE void Back();
  int QueueSize() const { return static_cast<int>(createdPopups_.size()); }

  // Raised by a back press with no popup open (the match's leave confirmation listens).
  engine::Event<> OnQueueEmpty;

 signals:
  void queueSizeChanged();
  void queueEmpty();

 protected:
  void OnSingletonReady() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Entry {
    QPointer<QObject> object;
    IPopupView* view;
  };
  void RaiseQueueEmpty();
  std::vector<Entry> createdPopups_;  // oldest first
};

}  // namespace dana::ui
