#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QString>
#include <functional>
#include <vector>

#include "match/BoardHooks.h"
#include "match/BoardItem.h"
#include "match/CategoryButton.h"
#include "match/EventModel.h"
#include "match/TimerView.h"

namespace dana::match {

// The panel of categories the side on turn chooses from, with its countdown and title.
class CategoryPanel : public BoardItem {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(bool shown READ Shown NOTIFY changed)
  Q_PROPERTY(QString title READ Title NOTIFY changed)
  Q_PROPERTY(QList<QObject*> buttons READ Buttons NOTIFY buttonsChanged)
  Q_PROPERTY(dana::match::TimerView* timer READ Timer CONSTANT)

 public:
  CategoryPanel(const BoardHooks* hooks, QObject* parent = nullptr);

  // The action every category button runs (the controller's SelectCategory).
  void SetOnSelect(std::function<void(int)> onSelect) { onSelect_ = std::move(onSelect); }

  void OpenPanel(const EventModel& eventModel, const std::vector<CategoryModel>& allCategories,
                 const std::vector<std::int32_t>& availableCategoryIds, bool isResult);
  void HidePanel() { Set(shown_, false); }
  // Titles the panel for `team`; `matchType` 2 (team match) uses "SharedGame_UI".
  void SetTeamTurn(int team, int matchType);
  void MarkCategory(std::int64_t userId, std::int32_t categoryId);
  void FinalizeSelection(const ShowingSelectedCategory& data);

  bool Shown() const { return shown_; }
  QString Title() const { return title_; }
  QList<QObject*> Buttons() const;
  const std::vector<CategoryButton*>& Instances() const { return _instances; }
  CategoryButton* ButtonOf(std::int32_t categoryId) const;
  TimerView* Timer() const { return timer_; }
  bool IsCategorySetupped() const { return _isCategorySetupped; }

  // The colours of the team names in the title (#RRGGBB).
  static QString TeamColorHex(int team);

 signals:
  void buttonsChanged();

 private:
  void LoadCategories(const EventModel& eventModel, const std::vector<CategoryModel>& allCategories,
                      const std::vector<std::int32_t>& availableCategoryIds);

  const BoardHooks* hooks_;
  std::function<void(int)> onSelect_;
  bool shown_ = false;
  QString title_;
  std::vector<CategoryButton*> _instances;
  bool _isCategorySetupped = false;
  TimerView* timer_;
};

}  // namespace dana::match
