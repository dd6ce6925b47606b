#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

namespace dana::text {

// The state and rules behind PersianTextLabel.qml, the Persian text component: set `persianText`
// and show `displayText`.
//
// Conversion: a text that is only digits, or holds an Arabic-script character (ShouldConvert), is
// converted and laid out right to left; any other text is shown unchanged, left to right.
//
// Qt shapes Arabic script and runs the bidi algorithm itself, so a converted text is shown in
// logical order (PersianDisplay::ForShapingRenderer: Farsi yeh, no diacritics, Arabic-Indic
// digits, a right-to-left mark per line) and Qt joins the letters, forms the lam-alef ligatures
// and orders mixed runs. The visual-order presentation forms of Fix() would show reversed in a Qt
// text item; Fix() stays for renderers that lay characters out one by one.
class PersianTextLabel : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(PersianTextLabelCore)
  Q_PROPERTY(QString persianText READ persianText WRITE setPersianText NOTIFY persianTextChanged)
  Q_PROPERTY(bool convertPersian READ convertPersian NOTIFY convertPersianChanged)
  Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY rightToLeftChanged)
  Q_PROPERTY(QString displayText READ displayText NOTIFY displayTextChanged)
  // Set by layouts; the conversion does not read it.
  Q_PROPERTY(bool forcePersianNumbers MEMBER m_ForcePersianNumbers NOTIFY forcePersianNumbersChanged)

 public:
  enum class Language { English = 0, Persian = 1 };
  Q_ENUM(Language)

  explicit PersianTextLabel(QObject* parent = nullptr);

  QString persianText() const { return m_PersianText; }
  void setPersianText(const QString& text);
  bool convertPersian() const { return convertPersian_; }
  bool rightToLeft() const { return rightToLeft_; }
  QString displayText() const { return displayText_; }

  // Sets `persianText` to its own value again.
  Q_INVOKABLE void UpdatePersianText();
  // Sets `convertPersian` to (language == Persian), then applies the text again, which decides the
  // conversion from the text itself.
  Q_INVOKABLE void SetLanguage(Language language);

  // The component's conversion for a renderer that joins nothing and reverses right-to-left
  // lines (PersianTextComponent::Fix): shaped, in logical order, ending with U+200B and a space.
  Q_INVOKABLE QString Fix(const QString& text) const;

  static bool ShouldConvert(const QString& text);
  // What a Qt text item shows for `text` (converted or not).
  static QString DisplayTextFor(const QString& text);

 signals:
  void persianTextChanged();
  void convertPersianChanged();
  void rightToLeftChanged();
  void displayTextChanged();
  void forcePersianNumbersChanged();

 private:
  void SetConvertPersian(bool convert);

  QString m_PersianText;
  bool convertPersian_ = true;
  bool rightToLeft_ = false;
  bool m_ForcePersianNumbers = false;
  QString displayText_;
};

}  // namespace dana::text
