/*
 * Decides whether a text is converted and turns it into the string to display, telling QML only
 * about values that changed. Text updates, language changes and refreshes meet in setPersianText,
 * which derives the direction and the shown text anew. The conversion itself is left to
 * PersianDisplay and PersianTextComponent.
 */
#include "text/PersianTextLabel.h"

#include "text/PersianDisplay.h"
#include "text/PersianTextComponent.h"

namespace dana::text {
namespace {

// Borrows the string's buffer, so the view is valid only while `text` lives unchanged.
std::u16string_view View(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace

PersianTextLabel::PersianTextLabel(QObject* parent) : QObject(parent) {}

bool PersianTextLabel::ShouldConvert(const QString& text) {
  return PersianDisplay::ShouldConvert(View(text));
}

QString PersianTextLabel::DisplayTextFor(const QString& text) {
  if (!ShouldConvert(text)) return text;
  return QString::fromStdU16String(PersianDisplay::ForShapingRenderer(View(text)));
}

// An equal text still runs through the whole update, so UpdatePersianText refreshes the derived
// state; persianTextChanged comes last, when displayText already matches.
void PersianTextLabel::setPersianText(const QString& text) {
  const bool textChanged = text != m_PersianText;
  m_PersianText = text;
  const bool convert = ShouldConvert(text);
  SetConvertPersian(convert);
  if (rightToLeft_ != convert) {
    rightToLeft_ = convert;
    emit rightToLeftChanged();
  }
  QString shown = convert ? QString::fromStdU16String(PersianDisplay::ForShapingRenderer(View(text))) : text;
  if (shown != displayText_) {
    displayText_ = std::move(shown);
    emit displayTextChanged();
  }
  if (textChanged) emit persianTextChanged();
}

void PersianTextLabel::UpdatePersianText() {
  setPersianText(m_PersianText);
}

void PersianTextLabel::SetLanguage(Language language) {
  SetConvertPersian(language == Language::Persian);
  UpdatePersianText();
}

QString PersianTextLabel::Fix(const QString& text) const {
  return QString::fromStdU16String(PersianTextComponent::Fix(View(text)));
}

void PersianTextLabel::SetConvertPersian(bool convert) {
  if (convertPersian_ == convert) return;
  convertPersian_ = convert;
  emit convertPersianChanged();
}

}  // namespace dana::text
