/*
 * Routes popups, restarts, texts and stored settings from the REST code to whatever shell is
 * present. Each call looks up its target anew, trying an installed hook first, then the
 * application's own service, so hooks may be set or replaced at run time. When neither exists,
 * popups and restarts become warnings in the log and settings go to a map in memory.
 */
#include "rest/ServiceHandlerHooks.h"

#include <QHash>

#include "app/InfoManager.h"
#include "app/SaveManager.h"
#include "app/SceneLoader.h"
#include "engine/Strings.h"
#include "wire/Log.h"

namespace dana::rest {

namespace {

// Keeps the text of a popup or restart that had nowhere to go. The click action is dropped, not
// run.
void Note(const QString& what, const QString& text) {
  wire::Log(wire::LogLevel::Warning,
            (QStringLiteral("ShellHooks:: ") + what + QStringLiteral(":: no shell hook set; ") + text)
                .toStdString());
}

// Credentials of this run when no save file is wired (tests, tools).
QHash<QString, QString>& MemorySettings() {
  // Built on first use and never copied to a save file that appears later.
  static QHash<QString, QString> settings;
  return settings;
}

}  // namespace

ShellHooks& Shell() {
  // Starts with every hook empty, so the fallbacks apply until one is set.
  static ShellHooks hooks;
  return hooks;
}

void OpenPopup(const QString& text, std::function<void()> onClick, bool closable,
               std::optional<int> uniqueCode) {
  if (Shell().openPopup) {
    // onClick is moved in the one branch that runs, so no other branch sees an emptied function.
    Shell().openPopup(text, std::move(onClick), closable, uniqueCode);
  } else if (auto* info = app::InfoManager::Instance()) {
    info->OpenPopup(text, std::move(onClick), closable, uniqueCode);
  } else {
    Note(QStringLiteral("OpenPopup"), text);
  }
}

// An absent closable reaches the hook as it is, but the fallback turns it into true.
void ShowInfoPopup(const QString& text, std::function<void()> onClick, std::optional<bool> closable) {
  if (Shell().showInfo) {
    Shell().showInfo(text, std::move(onClick), closable);
  } else if (auto* info = app::InfoManager::Instance()) {
    // Without a code nothing is suppressed.
    info->OpenPopup(text, std::move(onClick), closable.value_or(true), std::nullopt);
  } else {
    Note(QStringLiteral("ShowInfo"), text);
  }
}

void RestartGame() {
  if (Shell().restartGame) {
    Shell().restartGame();
  } else if (auto* scenes = app::SceneLoader::Instance()) {
    scenes->RestartGame();
  } else {
    Note(QStringLiteral("RestartGame"), QStringLiteral("restart skipped"));
  }
}

void RestartGameWithoutFade() {
  if (Shell().restartGameWithoutFade) {
    Shell().restartGameWithoutFade();
  } else if (auto* scenes = app::SceneLoader::Instance()) {
    scenes->RestartGameWithoutFade();
  } else {
    Note(QStringLiteral("RestartGameWithoutFade"), QStringLiteral("restart skipped"));
  }
}

QString Localize(const QString& table, const QString& key) {
  return Shell().localize ? Shell().localize(table, key) : engine::Strings::Get(table, key);
}

// Must try the stores in the same order as WriteSetting, or a value just written wouldn't be
// found. For the same reason, readSetting and writeSetting should be installed as a pair.
QString ReadSetting(const QString& key) {
  if (Shell().readSetting) return Shell().readSetting(key);
  if (auto* save = app::SaveManager::Instance()) return save->Get<QString>(key);
  // An unknown key gives an empty string, which for the access token means none is stored.
  return MemorySettings().value(key);
}

// Writing an empty value keeps the key with empty text. IsOk clears the access token this way.
void WriteSetting(const QString& key, const QString& value) {
  if (Shell().writeSetting) {
    Shell().writeSetting(key, value);
  } else if (auto* save = app::SaveManager::Instance()) {
    save->Set(key, value);
  } else {
    MemorySettings().insert(key, value);
  }
}

}  // namespace dana::rest
