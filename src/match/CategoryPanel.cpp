/*
 * Builds the category buttons for one choice and keeps them until that choice is settled.
 * OpenPanel creates them on the first call, marks move between them while players decide, and
 * FinalizeSelection shows the outcome and lets the next OpenPanel build a new set.
 */
#include "match/CategoryPanel.h"

#include <algorithm>

#include "engine/Strings.h"
#include "match/TeamScoreView.h"
#include "match/TeamStyle.h"

namespace dana::match {

CategoryPanel::CategoryPanel(const BoardHooks* hooks, QObject* parent)
    : BoardItem(parent), hooks_(hooks), timer_(new TimerView(this)) {}

QString CategoryPanel::TeamColorHex(int team) {
  const TeamStyle* style = TeamStyleOf(team);
  // The grey fallback carries no leading '#', because SetTeamTurn puts one in front.
  return style ? QString::fromLatin1(style->hex) : QStringLiteral("8A979A");
}

QList<QObject*> CategoryPanel::Buttons() const {
  return QList<QObject*>(_instances.begin(), _instances.end());
}

// Null when no button has the id. The pointer holds only until the next rebuild of the buttons.
CategoryButton* CategoryPanel::ButtonOf(std::int32_t categoryId) const {
  for (CategoryButton* b : _instances) {
    if (b->Id() == categoryId) return b;
  }
  return nullptr;
}

void CategoryPanel::OpenPanel(const EventModel& eventModel, const std::vector<CategoryModel>& allCategories,
                              const std::vector<std::int32_t>& availableCategoryIds, bool) {
  Set(shown_, true);
  LoadCategories(eventModel, allCategories, availableCategoryIds);
}

void CategoryPanel::LoadCategories(const EventModel& eventModel,
                                   const std::vector<CategoryModel>& allCategories,
                                   const std::vector<std::int32_t>& availableCategoryIds) {
  // Repeated updates within one choice stop here, so the buttons keep their marks and the
  // countdown is not set again.
  if (_isCategorySetupped) return;
  // Deletion waits for the event loop, so a button whose click is still running is not destroyed
  // under it.
  for (CategoryButton* b : _instances) b->deleteLater();
  _instances.clear();
  timer_->Setup(eventModel.RemainingSeconds, eventModel.TotalSeconds);
  for (const CategoryModel& model : allCategories) {
    auto* button = new CategoryButton(hooks_, this);
    // onSelect_ is looked up at the press, so SetOnSelect also reaches buttons built earlier.
    button->Setup(model, [this](int id) {
      if (onSelect_) onSelect_(id);
    });
    _instances.push_back(button);
  }
  for (CategoryButton* b : _instances) {
    const bool available = std::find(availableCategoryIds.begin(), availableCategoryIds.end(), b->Id()) !=
                           availableCategoryIds.end();
    if (available) {
      b->SetAsSelectable();
    } else {
      b->SetAsSelectedBefore();
    }
  }
  _isCategorySetupped = true;
  emit buttonsChanged();
}

void CategoryPanel::SetTeamTurn(int team, int matchType) {
  // Any other number leaves the previous title standing.
  if (team < 1 || team > 4) return;
  const QString table = matchType == 2 ? QStringLiteral("SharedGame_UI") : QStringLiteral("Solo_Game_Ui");
  const QString name = engine::Strings::Get(table, TeamColorKey(team));
  const QString wrapped = "<color=#" + TeamColorHex(team) + ">" + name + "</color>";
  Set(title_, engine::Strings::Get(table, QStringLiteral("CHOOSE_CATEGORY_DESC"), wrapped));
}

// A user has one mark at most: it is set on the matching button and taken off the others. An id
// that no button has therefore clears the user's mark.
void CategoryPanel::MarkCategory(std::int64_t userId, std::int32_t categoryId) {
  for (CategoryButton* b : _instances) {
    if (b->Id() == categoryId) {
      b->Mark(userId);
    } else {
      b->Unmark(userId);
    }
  }
}

void CategoryPanel::FinalizeSelection(const ShowingSelectedCategory& data) {
  _isCategorySetupped = false;
  timer_->Setup(0, 1);
  for (CategoryButton* b : _instances) {
    if (b->Id() == data.SelectedCategoryId) {
      b->SetAsFinalize(true);
    } else {
      b->SetInteractable(false);
    }
  }
}

}  // namespace dana::match
