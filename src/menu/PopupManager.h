#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Task.h"
#include "menu/Popup.h"

namespace dana::ui {
class TweenPreset;
}

namespace dana::menu {

// The fixed popups of one screen, shown one at a time over a shared dimmed background:
//
//   PopupManager {
//     backgroundButton: dim            // tapping it closes the current popup
//     popups: [ FixedPopup { title: "Settings"; panel: settingsPanel; buttonsToOpen: [gear] } ]
//   }
//
// When the layout is complete every popup's open and close buttons are wired (with the click
// and close-panel sounds) and every panel and the background are hidden.
//
// Closing hides the background at once and raises the popup's `close`, whose handler usually
// starts the panel's closing animations (TweenPresets declared in the panel); the panel itself
// is hidden when they have ended (or a frame later). A popup whose panel animations still play
// is not closed unless it has `forceOnClose`.
class PopupManager : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QQmlListProperty<dana::menu::Popup> popups READ popupsProperty CONSTANT)
  Q_PROPERTY(QQuickItem* backgroundButton READ backgroundButton WRITE setBackgroundButton NOTIFY
                 backgroundButtonChanged)
  Q_PROPERTY(int currentPopupIndex READ CurrentPopupIndex NOTIFY stateChanged)
  // -1: none.
  Q_PROPERTY(int previousPopupIndex READ previousPopupIndexOrNone NOTIFY stateChanged)

 public:
  explicit PopupManager(QObject* parent = nullptr);
  ~PopupManager() override;

  // Opens the first popup titled `title`; false (and an error logged: "<title> popup not
  // found!") when there is none.
  Q_INVOKABLE bool OpenPopup(const QString& title);
  Q_INVOKABLE void OpenPopup(int index, bool invokeEvents);
  Q_INVOKABLE void ClosePopup(int index, bool invokeEvents, bool waitForTweens);
  Q_INVOKABLE void CloseCurrentPopup();
  Q_INVOKABLE bool IsAnyPopupOpen() const;
  // Whether an animation preset anywhere inside the popup's panel is still running.
  Q_INVOKABLE bool IsAnyTweens(int index) const;
  const QList<Popup*>& Popups() const { return popups_; }

  int CurrentPopupIndex() const { return currentPopupIndex_; }
  std::optional<int> PreviousPopupIndex() const { return previousPopupIndex_; }
  QQuickItem* backgroundButton() const { return background_; }
  void setBackgroundButton(QQuickItem* button);
  // Whether the popup's close sequence waits for its animations or its frame.
  bool IsClosing(int index) const {
    return index >= 0 && index < static_cast<int>(closeTasks_.size()) &&
           closeTasks_[index]->RunningCount() > 0;
  }

  // A preset that is playing forward or backward (a preset never played, or done, is not).
  static bool IsAnimating(const ui::TweenPreset* preset);

  void classBegin() override {}
  void componentComplete() override;

 signals:
  void backgroundButtonChanged();
  void stateChanged();
  // Raised whenever a popup opens.
  void openBackground();

 private:
  void Setup();
  void WireBackground();
  Popup* At(int index, const char* operation) const;
  void SetBackgroundShown(bool shown);
  engine::Task CloseSequence(QPointer<Popup> popup, bool invokeEvents, bool waitForTweens);
  int previousPopupIndexOrNone() const { return previousPopupIndex_.value_or(-1); }
  QQmlListProperty<Popup> popupsProperty() { return {this, &popups_}; }

  QList<Popup*> popups_;
  QPointer<QQuickItem> background_;
  QPointer<QObject> backgroundRelay_;
  int currentPopupIndex_ = 0;
  std::optional<int> previousPopupIndex_;
  bool setUp_ = false;
  // One per popup: its running close sequence, cancelled when it opens again.
  std::vector<std::unique_ptr<engine::Lifetime>> closeTasks_;
};

}  // namespace dana::menu
