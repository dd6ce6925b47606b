#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace dana::rest {

// What the REST pipeline and the network client need from the application shell: the
// information popup with duplicate suppression, the popup without it, the two restart paths,
// localised texts and the stored credentials. A hook that is set wins (tests install their
// own); otherwise the shell's singletons serve when they exist (InfoManager, SceneLoader,
// Strings, SaveManager), and when they do not, popups and restarts are only logged, texts
// come from the string tables and credentials live in memory for the run.
struct ShellHooks {
  // InfoManager::OpenPopup: suppresses a second popup with the same unique code while one is open.
  std::function<void(const QString& text, std::function<void()> onClick, bool closable,
                     std::optional<int> uniqueCode)>
      openPopup;
  // A new information popup without duplicate suppression; `closable` absent keeps the
  // template's own setting.
  std::function<void(const QString& text, std::function<void()> onClick, std::optional<bool> closable)>
      showInfo;
  std::function<void()> restartGame;             // SceneLoader::RestartGame (with fade)
  std::function<void()> restartGameWithoutFade;  // SceneLoader::RestartGameWithoutFade
  // Strings::Get(table, key).
  std::function<QString(const QString& table, const QString& key)> localize;
  // Save-file text values by key ("user-access-token", "user-refresh-token", "is registered").
  std::function<QString(const QString& key)> readSetting;
  std::function<void(const QString& key, const QString& value)> writeSetting;
};

// The process-wide hooks (main thread only).
ShellHooks& Shell();

// Calls through the hooks, with the fallbacks described above.
void OpenPopup(const QString& text, std::function<void()> onClick, bool closable,
               std::optional<int> uniqueCode);
void ShowInfoPopup(const QString& text, std::function<void()> onClick, std::optional<bool> closable);
void RestartGame();
void RestartGameWithoutFade();
QString Localize(const QString& table, const QString& key);
QString ReadSetting(const QString& key);
void WriteSetting(const QString& key, const QString& value);

}  // namespace dana::rest
