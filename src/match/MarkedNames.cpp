/*
 * Keeps a list of user ids without duplicates, in marking order, and turns it into at most two
 * names, looked up afresh on each call. The bool results tell the caller whether the list changed.
 */
#include "match/MarkedNames.h"

#include <algorithm>

namespace dana::match {

bool MarkedNames::Mark(std::int64_t userId) {
  if (std::find(users_.begin(), users_.end(), userId) != users_.end()) return false;
  users_.push_back(userId);
  return true;
}

bool MarkedNames::Unmark(std::int64_t userId) {
  return std::erase(users_, userId) > 0;
}

bool MarkedNames::Clear() {
  if (users_.empty()) return false;
  users_.clear();
  return true;
}

std::pair<QString, QString> MarkedNames::CategoryNames(const NameOf& nameOf) const {
  if (users_.size() == 1) return {nameOf(users_[0]), {}};
  if (users_.size() == 2) return {nameOf(users_[0]), nameOf(users_[1])};
  // No marks, or three and more: a third mark blanks both names.
  return {};
}

std::pair<QString, QString> MarkedNames::AnswerNames(const NameOf& nameOf) const {
  std::pair<QString, QString> names;
  if (!users_.empty()) names.first = nameOf(users_[0]);
  if (users_.size() >= 2) names.second = nameOf(users_[1]);
  return names;
}

}  // namespace dana::match
