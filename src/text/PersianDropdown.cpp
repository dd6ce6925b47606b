/*
 * Stores options already converted and signals after each replacement, even if the texts are
 * unchanged. The index lookup searches the caller's list as given, not the stored options.
 */
#include "text/PersianDropdown.h"

#include "text/PersianDisplay.h"
#include "wire/Log.h"

namespace dana::text {

PersianDropdown::PersianDropdown(QObject* parent) : QObject(parent) {}

void PersianDropdown::SetOptions(const QStringList& texts) {
  QStringList converted;
  converted.reserve(texts.size());
  for (const QString& text : texts) {
    const std::u16string_view view(reinterpret_cast<const char16_t*>(text.utf16()),
                                   static_cast<std::size_t>(text.size()));
    converted.append(QString::fromStdU16String(PersianDisplay::ForShapingRenderer(view)));
  }
  // Assigned only after the loop, because FixOptions passes `options_` itself as `texts`; clearing
  // it earlier would empty the list being read.
  options_ = std::move(converted);
  emit optionsChanged();
}

void PersianDropdown::FixOptions() {
  SetOptions(options_);
}

int PersianDropdown::EvaluateDropDownIndex(const QStringList& ps, const QString& p, bool Debugging) const {
  if (Debugging) wire::Log(wire::LogLevel::Info, ("EvaluateDropDownIndex Title : " + p).toStdString());
  const int index = static_cast<int>(ps.indexOf(p));
  if (Debugging && index >= 0) {
    wire::Log(wire::LogLevel::Info, "EvaluateDropDownIndex : " + std::to_string(index));
  }
  return index;
}

}  // namespace dana::text
