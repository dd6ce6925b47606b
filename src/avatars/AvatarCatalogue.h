#pragma once

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace dana::avatars {

// The avatar ids the client has pictures for, read from assets/avatars/catalogue.json; the
// server hands out only these, so every avatar on the wire can be shown. Qt-free: the client's
// AvatarsSO and the server's account and bot makers read the same file through this class.
//
//   {"DefaultAvatar": "0", "EmptySeatAvatar": "999",
//    "Avatars": [{"Id": "1", "Picture": "1.svg", "Assignable": true}, ...]}
//
// `Assignable` entries are the ones a player or bot may be given; the default and the
// empty-seat picture are shown but never handed out.
class AvatarCatalogue {
 public:
  struct Entry {
    std::string id;
    std::string picture;  // file name inside the catalogue's folder
    bool assignable = false;
  };

  // A catalogue of the default avatar "0" alone (what is used when the file cannot be read).
  AvatarCatalogue();

  // Parses the catalogue document. On any fault (bad JSON, missing or duplicate ids, a picture
  // name with a path in it) returns nothing and says why in `error`.
  static std::optional<AvatarCatalogue> Parse(std::string_view json, std::string* error = nullptr);
  static std::optional<AvatarCatalogue> Load(const std::string& path, std::string* error = nullptr);

  // $DANA_ASSETS_DIR/avatars/catalogue.json, else the source tree's assets.
  static std::string DefaultPath();
  // The catalogue of DefaultPath(), read once per process; when it cannot be read the error is
  // logged and the default-only catalogue is used.
  static const AvatarCatalogue& Shared();

  const std::vector<Entry>& Entries() const { return entries_; }
  const std::string& DefaultId() const { return defaultId_; }
  const std::string& EmptySeatId() const { return emptySeatId_; }
  const Entry* Find(std::string_view id) const;
  bool Has(std::string_view id) const { return Find(id) != nullptr; }
  // The ids that may be given to an account, in catalogue order.
  std::vector<std::string> AssignableIds() const;
  // `id` when the catalogue can show it, else the default id.
  std::string ShownOrDefault(std::string_view id) const;
  // A uniformly drawn assignable id (the default id when there is none).
  std::string RandomAssignable(std::mt19937_64& rng) const;

 private:
  std::vector<Entry> entries_;
  std::string defaultId_ = "0";
  std::string emptySeatId_;
};

}  // namespace dana::avatars
