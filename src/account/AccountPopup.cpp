/*
 * Looks up a popup's text by table and key, both Latin-1 strings.
 */
#include "account/AccountPopup.h"

#include "engine/Strings.h"

namespace dana::account {

QString AccountPopup::Text(const char* table, const char* key) {
  return engine::Strings::Get(QString::fromLatin1(table), QString::fromLatin1(key));
}

}  // namespace dana::account
