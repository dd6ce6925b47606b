#include "ui/BackHistoryManager.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QKeyEvent>
#include <QWindow>
#include <algorithm>

namespace dana::ui {

BackHistoryManager::BackHistoryManager(QObject* parent) : QObject(parent) {}

BackHistoryManager::~BackHistoryManager() {
  if (Instance() == this && qApp) qApp->removeEventFilter(this);
}

BackHistoryManager* BackHistoryManager::create(QQmlEngine*, QJSEngine*) {
  BackHistoryManager* instance = Create(nullptr);
  QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
  return instance;
}

void BackHistoryManager::OnSingletonReady() {
  if (qApp) qApp->installEventFilter(this);
}

bool BackHistoryManager::eventFilter(QObject* watched, QEvent* event) {
  // A key press reaches the window first and its focus item next; act on the window's copy.
  if (event->type() != QEvent::KeyPress || !qobject_cast<QWindow*>(watched)) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Escape && key->key() != Qt::Key_Back) return false;
  // Taken either way: an unhandled Android back key would close the application.
  if (!key->isAutoRepeat()) Back();
  return true;
}

void BackHistoryManager::AddToHistory(IPopupView* popup) {
  if (!popup) return;
  createdPopups_.push_back({QPointer<QObject>(popup->PopupObject()), popup});
  emit queueSizeChanged();
}

void BackHistoryManager::RemoveFromList(IPopupView* popup) {
  auto it = std::find_if(createdPopups_.begin(), createdPopups_.end(),
                         [popup](const Entry& e) { return e.view == popup; });
  if (it == createdPopups_.end()) return;
  createdPopups_.erase(it);
  emit queueSizeChanged();
}

void BackHistoryManager::RaiseQueueEmpty() {
  OnQueueEmpty();
  emit queueEmpty();
}

void BackHistoryManager::Back() {
  if (createdPopups_.empty()) {
    RaiseQueueEmpty();
    return;
  }
  const std::size_t before = createdPopups_.size();
  while (!createdPopups_.empty() && createdPopups_.back().object.isNull()) createdPopups_.pop_back();
  if (createdPopups_.size() != before) emit queueSizeChanged();
  // Only views that vanished without leaving the list were left: the press is not swallowed.
  if (createdPopups_.empty()) {
    RaiseQueueEmpty();
    return;
  }
  IPopupView* top = createdPopups_.back().view;
  if (!top->CanClose()) return;  // a popup that may not be dismissed blocks the back key
  createdPopups_.pop_back();
  emit queueSizeChanged();
  top->Close();
}

}  // namespace dana::ui
