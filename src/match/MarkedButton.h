/*
 * Common base for buttons that users mark: the ids go into a MarkedNames list, and the two names
 * shown are worked out again whenever that list changes, by the rule fixed at construction.
 * Repeated marks and unknown unmarks leave the names alone.
 */
#pragma once

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

#include "match/BoardHooks.h"
#include "match/BoardItem.h"
#include "match/MarkedNames.h"

namespace dana::match {

// A category or answer button's marks: who marked it, in order, and the two names shown.
class MarkedButton : public BoardItem {
 public:
  enum class NameRule { Category, Answer };

  MarkedButton(const BoardHooks* hooks, NameRule rule, QObject* parent)
      : BoardItem(parent), hooks_(hooks), rule_(rule) {}

  void Mark(std::int64_t userId) {
    if (marks_.Mark(userId)) ShowNames();
  }
  void Unmark(std::int64_t userId) {
    if (marks_.Unmark(userId)) ShowNames();
  }
  void ClearMarks() {
    marks_.Clear();
    ShowNames();
  }
  const std::vector<std::int64_t>& MarkedUsers() const { return marks_.Users(); }

 protected:
  const std::pair<QString, QString>& Names() const { return names_; }
  // Not owned and dereferenced unchecked for each name lookup, so it must be set and outlive the
  // button.
  const BoardHooks* hooks_;

 private:
  void ShowNames() {
    const auto nameOf = [this](std::int64_t id) { return hooks_->NameOf(id); };
    // With three marks the Category rule gives two empty names, while Answer still gives the first
    // two.
    Set(names_, rule_ == NameRule::Category ? marks_.CategoryNames(nameOf) : marks_.AnswerNames(nameOf));
  }
  NameRule rule_;
  MarkedNames marks_;
  std::pair<QString, QString> names_;
};

}  // namespace dana::match
