/*
 * Turns the JSON catalogue into an ordered list of entries plus a default id and an empty-seat id,
 * then answers lookups over that list. Shared resolves the path with DefaultPath, Load reads the
 * whole file and Parse checks it; the first fault ends the parse, so a caller gets a complete
 * catalogue or none. Parse also makes sure that the default id has an entry, which lets lookups
 * fall back to it without a further check.
 */
#include "avatars/AvatarCatalogue.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "wire/Log.h"

#ifndef DANA_CATALOGUE_ASSETS_DIR
#define DANA_CATALOGUE_ASSETS_DIR "assets"
#endif

namespace dana::avatars {
namespace {

std::optional<AvatarCatalogue> Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}

// An id is a decimal integer written as text.
bool IsDecimalId(const std::string& id) {
  // Eighteen digits fit a signed 64-bit integer whatever they are, while nineteen nines would not.
  // Leading zeros pass, and ids are compared as text, so "07" and "7" are two different avatars.
  if (id.empty() || id.size() > 18) return false;
  for (char c : id) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A plain file name: no folder part, nothing hidden.
bool IsPlainFileName(const std::string& name) {
  // The leading-dot test also refuses "." and "..".
  if (name.empty() || name.front() == '.') return false;
  return name.find_first_of("/\\:") == std::string::npos;
}

}  // namespace

AvatarCatalogue::AvatarCatalogue() {
  entries_.push_back({"0", "0.svg", false});
}

std::optional<AvatarCatalogue> AvatarCatalogue::Parse(std::string_view json, std::string* error) {
  // The last argument turns exceptions off: malformed text comes back as a discarded value, which
  // the next line tests.
  const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
  if (document.is_discarded() || !document.is_object())
    return Fail(error, "the catalogue is not a JSON object");
  const auto avatars = document.find("Avatars");
  if (avatars == document.end() || !avatars->is_array()) return Fail(error, "\"Avatars\" is not an array");

  AvatarCatalogue out;
  // The constructor has already put in an entry "0". Left there, it would appear twice when the
  // file lists "0" itself, and would let the default check below pass when the file does not.
  out.entries_.clear();
  std::set<std::string> seen;
  for (const auto& item : *avatars) {
    if (!item.is_object()) return Fail(error, "an avatar entry is not an object");
    const auto id = item.find("Id");
    const auto picture = item.find("Picture");
    if (id == item.end() || !id->is_string() || !IsDecimalId(id->get<std::string>()))
      return Fail(error, "an avatar entry has no decimal \"Id\" text");
    if (picture == item.end() || !picture->is_string() || !IsPlainFileName(picture->get<std::string>()))
      return Fail(error, "avatar " + id->get<std::string>() + " has no plain \"Picture\" file name");
    Entry entry{id->get<std::string>(), picture->get<std::string>(), false};
    // A missing flag, or one that is not a boolean, counts as false and is not a fault.
    if (const auto a = item.find("Assignable"); a != item.end() && a->is_boolean())
      entry.assignable = a->get<bool>();
    if (!seen.insert(entry.id).second) return Fail(error, "avatar " + entry.id + " is listed twice");
    out.entries_.push_back(std::move(entry));
  }

  // A missing key and a value of another type both read as empty text, so a numeric
  // "DefaultAvatar": 5 ends up as the default "0".
  const auto text = [&](const char* key) -> std::string {
    const auto it = document.find(key);
    return it != document.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  out.defaultId_ = text("DefaultAvatar");
  if (out.defaultId_.empty()) out.defaultId_ = "0";
  if (!out.Has(out.defaultId_)) return Fail(error, "the default avatar " + out.defaultId_ + " has no entry");
  out.emptySeatId_ = text("EmptySeatAvatar");
  // Having no empty-seat avatar is allowed; only a non-empty id must have an entry.
  if (!out.emptySeatId_.empty() && !out.Has(out.emptySeatId_))
    return Fail(error, "the empty-seat avatar " + out.emptySeatId_ + " has no entry");
  return out;
}

std::optional<AvatarCatalogue> AvatarCatalogue::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, "cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  std::string why;
  auto catalogue = Parse(text.str(), &why);
  if (!catalogue) return Fail(error, path + ": " + why);
  return catalogue;
}

std::string AvatarCatalogue::DefaultPath() {
  const char* assets = std::getenv("DANA_ASSETS_DIR");
  // A variable that is set but empty counts as unset.
  const std::string root = assets && *assets ? assets : DANA_CATALOGUE_ASSETS_DIR;
  return (std::filesystem::path(root) / "avatars" / "catalogue.json").string();
}

const AvatarCatalogue& AvatarCatalogue::Shared() {
  static const AvatarCatalogue shared = [] {
    std::string error;
    if (auto loaded = Load(DefaultPath(), &error)) return std::move(*loaded);
    wire::Log(wire::LogLevel::Error,
              "AvatarCatalogue:: Shared:: " + error + "; only the default avatar is known");
    return AvatarCatalogue();
  }();
  return shared;
}

// The pointer leads into entries_, so it must not outlive this catalogue.
const AvatarCatalogue::Entry* AvatarCatalogue::Find(std::string_view id) const {
  for (const Entry& entry : entries_) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

std::vector<std::string> AvatarCatalogue::AssignableIds() const {
  std::vector<std::string> ids;
  for (const Entry& entry : entries_) {
    if (entry.assignable) ids.push_back(entry.id);
  }
  return ids;
}

std::string AvatarCatalogue::ShownOrDefault(std::string_view id) const {
  return Has(id) ? std::string(id) : defaultId_;
}

std::string AvatarCatalogue::RandomAssignable(std::mt19937_64& rng) const {
  const std::vector<std::string> ids = AssignableIds();
  if (ids.empty()) return defaultId_;
  // The distribution includes both bounds, hence size - 1; on an empty list that would wrap to a
  // huge index, so the check above has to come first.
  return ids[std::uniform_int_distribution<std::size_t>(0, ids.size() - 1)(rng)];
}

}  // namespace dana::avatars
