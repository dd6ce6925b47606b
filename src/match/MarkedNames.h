#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace dana::match {

// Who marked a button, in marking order, and the two name texts shown for them.
class MarkedNames {
 public:
  using NameOf = std::function<QString(std::int64_t)>;

  // Adds the user if absent; false when nothing changed.
  bool Mark(std::int64_t userId);
  bool Unmark(std::int64_t userId);
  bool Clear();
  const std::vector<std::int64_t>& Users() const { return users_; }

  // Category buttons: one name with one mark, two names with exactly two, none otherwise.
  std::pair<QString, QString> CategoryNames(const NameOf& nameOf) const;
  // Answer buttons: the first name with at least one mark, the second with two or more.
  std::pair<QString, QString> AnswerNames(const NameOf& nameOf) const;

 private:
  std::vector<std::int64_t> users_;
};

}  // namespace dana::match
