#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QQmlParserStatus>
#include <QQuickItem>

#include "engine/Task.h"
#include "menu/Tab.h"

namespace dana::menu {

// A group of tabs, one shown at a time:
//
//   TabManager {
//     defaultTabIndex: 0
//     selectedTabButton: TabButtonStyle { color: Theme.primary; textColor: "white" }
//     deSelectedTabButton: TabButtonStyle { color: "white"; textColor: Theme.primary }
//     tabs: [ Tab { title: "Weekly"; button: weeklyButton; panel: weeklyPanel }, ... ]
//   }
//
// When the layout is complete every tab's button is wired (with the click sound), its panel
// hidden and the deselected style applied; four frames later, once layouts have settled, the
// default tab opens with `selectSilenced`.
//
// Styling a button: its own image is its `background` item when it has one, else the button
// itself; the other images are the items under it with a `color` property that are not texts.
class TabManager : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QQmlListProperty<dana::menu::Tab> tabs READ tabsProperty CONSTANT)
  Q_PROPERTY(int defaultTabIndex MEMBER defaultTabIndex NOTIFY settingsChanged)
  Q_PROPERTY(dana::menu::TabButtonStyle* selectedTabButton MEMBER selectedTabButton NOTIFY settingsChanged)
  Q_PROPERTY(
      dana::menu::TabButtonStyle* deSelectedTabButton MEMBER deSelectedTabButton NOTIFY settingsChanged)
  // -1 until a tab was selected.
  Q_PROPERTY(int currentTab READ CurrentTab NOTIFY currentTabChanged)
  Q_PROPERTY(int lastSelectedTab READ LastSelectedTab NOTIFY currentTabChanged)

 public:
  explicit TabManager(QObject* parent = nullptr);
  ~TabManager() override;

  int defaultTabIndex = 0;
  TabButtonStyle* selectedTabButton = nullptr;
  TabButtonStyle* deSelectedTabButton = nullptr;

  // With events, not silenced.
  Q_INVOKABLE void SelectTab(int index) { SelectTab(index, true, false); }
  Q_INVOKABLE void SelectTab(int index, bool invokeEvents, bool silenceMode);
  Q_INVOKABLE void SelectLastTab() { SelectTab(lastSelectedTab_); }
  const QList<Tab*>& GetTabs() const { return tabs_; }

  int CurrentTab() const { return currentTab_; }
  int LastSelectedTab() const { return lastSelectedTab_; }

  // Applies `style` to `button` and everything under it (see the class comment).
  static void ApplyStyle(QQuickItem* button, const TabButtonStyle* style);

  void classBegin() override {}
  void componentComplete() override;

 signals:
  void settingsChanged();
  void currentTabChanged();

 private:
  void Setup();
  engine::Task SelectDefaultLater();
  QQmlListProperty<Tab> tabsProperty() { return {this, &tabs_}; }

  QList<Tab*> tabs_;
  int currentTab_ = -1;
  int lastSelectedTab_ = 0;
  engine::Lifetime tasks_;
};

}  // namespace dana::menu
