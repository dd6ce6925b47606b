/*
 * Switches a group of tabs by hiding the old panel, showing the new one and restyling both
 * buttons. Setup puts every tab in its deselected state and starts a task that later picks the
 * default; clicks and that task both end in SelectTab, which keeps the current index. ApplyStyle
 * recolours a button by walking its item tree.
 */
#include "menu/TabManager.h"

#include "menu/ClickRelay.h"
#include "ui/UiSound.h"

namespace dana::menu {
namespace {

// Checked before writing, because setProperty with an undeclared name would add a dynamic property
// instead of failing.
bool HasProperty(const QObject* object, const char* name) {
  return object->metaObject()->indexOfProperty(name) >= 0;
}

void SetColor(QQuickItem* item, const QColor& color) {
  if (!TabButtonChildColorExclusion::Marks(item) && HasProperty(item, "color"))
    item->setProperty("color", color);
}

// The walk still goes below `ownImage` and below items marked as excluded; only those items
// themselves are skipped.
void StyleChildren(QQuickItem* item, const QQuickItem* ownImage, const TabButtonStyle* style) {
  for (QQuickItem* child : item->childItems()) {
    if (child != ownImage)
      SetColor(child, child->inherits("QQuickText") ? style->TextColor : style->SubColor);
    StyleChildren(child, ownImage, style);
  }
}

}  // namespace

TabManager::TabManager(QObject* parent) : QObject(parent) {}
TabManager::~TabManager() = default;

void TabManager::componentComplete() {
  Setup();
}

void TabManager::Setup() {
  for (int i = 0; i < tabs_.size(); ++i) {
    Tab* tab = tabs_[i];
    if (!tab) continue;
    ConnectClick(
        tab->button(), this,
        [this, i] {
          SelectTab(i, true, false);
          ui::PlayUiSound(ui::UiSound::Click);
        },
        "TabManager");
    if (tab->panel()) tab->panel()->setVisible(false);
    emit tab->deSelect();
    ApplyStyle(tab->button(), deSelectedTabButton);
  }
  tasks_.Start(SelectDefaultLater());
}

engine::Task TabManager::SelectDefaultLater() {
  for (int i = 0; i < 4; ++i) co_await engine::NextFrame();
  SelectTab(defaultTabIndex, true, true);
}

void TabManager::SelectTab(int index, bool invokeEvents, bool silenceMode) {
  // Choosing the current tab again ends here, so its signals are not repeated.
  if (tabs_.isEmpty() || index == currentTab_ || index < 0 || index >= tabs_.size()) return;
  if (currentTab_ >= 0 && currentTab_ < tabs_.size()) {
    if (Tab* old = tabs_[currentTab_]) {
      if (old->panel()) old->panel()->setVisible(false);
      if (invokeEvents) emit old->deSelect();
      ApplyStyle(old->button(), deSelectedTabButton);
    }
  }
  // Set before the signals below, so their handlers already read the new index. A null entry still
  // becomes current but shows nothing.
  currentTab_ = index;
  lastSelectedTab_ = index;
  emit currentTabChanged();
  Tab* tab = tabs_[index];
  if (!tab) return;
  if (tab->panel()) tab->panel()->setVisible(true);
  if (invokeEvents) {
    if (silenceMode)
      emit tab->selectSilenced();
    else
      emit tab->select();
  }
  ApplyStyle(tab->button(), selectedTabButton);
}

void TabManager::ApplyStyle(QQuickItem* button, const TabButtonStyle* style) {
  if (!button || !style) return;
  // Gives null when the button has no such property, and the button then serves as its own image.
  QQuickItem* ownImage = button->property("background").value<QQuickItem*>();
  if (!ownImage) ownImage = button;
  SetColor(ownImage, style->Color);
  if (!style->Sprite.isEmpty() && HasProperty(ownImage, "source") &&
      !TabButtonChildColorExclusion::Marks(ownImage))
    ownImage->setProperty("source", style->Sprite);
  StyleChildren(button, ownImage, style);
}

}  // namespace dana::menu
