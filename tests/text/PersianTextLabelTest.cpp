// The Persian text component and dropdown: their rules, and what a label really shows in an
// offscreen window with the client's fonts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <memory>

#include "app/AppQml.h"
#include "text/PersianDropdown.h"
#include "text/PersianTextLabel.h"

namespace dana::text {
namespace {

// Four letters in logical order; the lam followed by alef is the pair that Fix turns into one
// ligature further down.
const QString kSalam = QString::fromUtf16(u"\u0633\u0644\u0627\u0645");
// U+200F has no visible glyph but counts as a strong right-to-left character. Put first, it fixes
// the direction of the line even when the first visible letter is Latin, as in the "abc" case.
const QChar kRlm(0x200F);

// Conversion and direction go together, so one flag is checked against both. Digits alone count as
// Persian ("123" gets the mark and new digits), while Latin letters without any Persian ones keep
// "12" as typed. An empty text gets no mark, so it stays really empty.
TEST(PersianTextLabelCoreTest, ConversionRuleDecidesRightToLeft) {
  struct Case {
    QString text;
    bool convert;
    QString shown;
  } cases[] = {
      {kSalam, true, kRlm + kSalam},
      {QStringLiteral("123"), true, kRlm + QString::fromUtf16(u"\u0661\u0662\u0663")},
      {QStringLiteral("Hello 12"), false, QStringLiteral("Hello 12")},
      {QString(), false, QString()},
      // A Latin word in Persian text: the line is still right to left.
      {QStringLiteral("abc ") + kSalam, true, kRlm + QStringLiteral("abc ") + kSalam},
  };
  for (const Case& c : cases) {
    PersianTextLabel label;
    label.setPersianText(c.text);
    EXPECT_EQ(label.persianText(), c.text);
    EXPECT_EQ(label.convertPersian(), c.convert) << c.text.toStdString();
    EXPECT_EQ(label.rightToLeft(), c.convert) << c.text.toStdString();
    EXPECT_EQ(label.displayText(), c.shown) << c.text.toStdString();
  }
}

TEST(PersianTextLabelCoreTest, SetLanguageAppliesTheTextAgain) {
  PersianTextLabel label;
  label.setPersianText(kSalam);
  // Attached after the first text is set, so the count covers what SetLanguage does and not the
  // initial change.
  QSignalSpy textChanged(&label, &PersianTextLabel::persianTextChanged);
  QSignalSpy convertChanged(&label, &PersianTextLabel::convertPersianChanged);
  // The text decides: English does not turn the conversion of a Persian text off.
  label.SetLanguage(PersianTextLabel::Language::English);
  EXPECT_TRUE(label.convertPersian());
  EXPECT_EQ(label.displayText(), kRlm + kSalam);
  // The text is applied again but its value is the same, so no change is announced.
  EXPECT_EQ(textChanged.count(), 0);

  label.setPersianText(QStringLiteral("Hello"));
  EXPECT_FALSE(label.convertPersian());
  label.SetLanguage(PersianTextLabel::Language::Persian);
  EXPECT_FALSE(label.convertPersian());
  EXPECT_FALSE(label.rightToLeft());
  EXPECT_EQ(label.displayText(), QStringLiteral("Hello"));
}

// The two trailing characters are part of the result for every kind of input, including the empty
// string and a text of two lines; code that compares fixed strings has to expect them.
TEST(PersianTextLabelCoreTest, ComponentFixEndsWithZeroWidthSpaceAndSpace) {
  PersianTextLabel label;
  for (const QString& text : {kSalam, QStringLiteral("abc"), QString(), QStringLiteral("12\n") + kSalam}) {
    const QString fixed = label.Fix(text);
    EXPECT_TRUE(fixed.endsWith(QString::fromUtf16(u"\u200B "))) << text.toStdString();
  }
  // Four letters become three characters: an initial seen, the final form of the lam-alef
  // ligature, and a meem left as its base letter, because alef does not join to the letter after
  // it.
  EXPECT_EQ(label.Fix(kSalam), QString::fromUtf16(u"\uFEB3\uFEFC\u0645\u200B "));
}

// An option is converted whatever its letters are: "Level 2" gets the mark and a Persian digit
// here, whereas a label leaves "Hello 12" alone.
TEST(PersianDropdownCoreTest, OptionsAreConvertedOnceAndFound) {
  PersianDropdown dropdown;
  QSignalSpy changed(&dropdown, &PersianDropdown::optionsChanged);
  dropdown.SetOptions({kSalam, QStringLiteral("Level 2")});
  const QStringList converted = {kRlm + kSalam, kRlm + QStringLiteral("Level ") + QChar(0x0662)};
  EXPECT_EQ(dropdown.options(), converted);
  // Running the conversion over converted options must not put a second mark in front, yet it
  // still emits optionsChanged, which makes the count two.
  dropdown.FixOptions();
  EXPECT_EQ(dropdown.options(), converted);
  EXPECT_EQ(changed.count(), 2);

  // With duplicates the first match wins, so "b" is found at 1 and not at 2. A missing value or an
  // empty list gives -1.
  EXPECT_EQ(dropdown.EvaluateDropDownIndex({"a", "b", "b"}, "b", true), 1);
  EXPECT_EQ(dropdown.EvaluateDropDownIndex({"a"}, "z"), -1);
  EXPECT_EQ(dropdown.EvaluateDropDownIndex({}, "z"), -1);
}

// A window with the Dana module and the client's fonts.
class PersianTextRenderTest : public ::testing::Test {
 protected:
  // The application font is set before the engine and the window exist, so items created later
  // that name no family pick it up. Families are tried in order, the Arabic one first.
  void SetUp() override {
    QFont font = QGuiApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans Arabic"), QStringLiteral("DejaVu Sans")});
    QGuiApplication::setFont(font);
    qml_ = std::make_unique<QQmlEngine>();
    app::PrepareQmlEngine(*qml_);
    window_ = std::make_unique<QQuickWindow>();
  }

  // Puts the imports in front of `qml`, so callers pass just one root object, which needs its own
  // width and height because the window takes its size from them. A QML error is reported with the
  // component's message and gives null.
  QQuickItem* Load(const QByteArray& qml) {
    QQmlComponent component(qml_.get());
    component.setData("import QtQuick\nimport Dana\n" + qml, QUrl("qrc:/tests/PersianTextScene.qml"));
    auto* root = qobject_cast<QQuickItem*>(component.create());
    EXPECT_NE(root, nullptr) << component.errorString().toStdString();
    if (root == nullptr) return nullptr;
    // Destroys the scene of an earlier Load, so item pointers taken from that scene must not be
    // used after this call.
    root_.reset(root);
    // A visual parent only: it puts the item on screen, while root_ remains the owner.
    root->setParentItem(window_->contentItem());
    window_->resize(static_cast<int>(root->width()), static_cast<int>(root->height()));
    window_->show();
    return root;
  }

  // Pending events are handled first, so that changes made by the test have reached the items
  // before the window is rendered.
  QImage Grab() {
    QCoreApplication::processEvents();
    return window_->grabWindow();
  }

  // The part of `image` under `item`.
  static QImage Crop(const QImage& image, QQuickItem* item) {
    // Item units are used directly as image pixels, which holds for a device pixel ratio of 1.
    const QPointF at = item->mapToScene({0, 0});
    return image.copy(static_cast<int>(at.x()), static_cast<int>(at.y()), static_cast<int>(item->width()),
                      static_cast<int>(item->height()));
  }

  // Counts the pixels darker than mid grey. Each comparison adds 0 or 1, so a white background
  // contributes nothing and faint edges of glyphs are left out.
  static int InkPixels(const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) ink += qGray(image.pixel(x, y)) < 128;
    }
    return ink;
  }

  // Members are destroyed in reverse order: the items first, then the window they are shown in,
  // and the engine last, since the items still depend on it.
  std::unique_ptr<QQmlEngine> qml_;
  std::unique_ptr<QQuickWindow> window_;
  std::unique_ptr<QQuickItem> root_;
};

// Each label is drawn exactly as Qt draws the logical text in a right-to-left line: joined letters,
// words and runs in reading order. The fixer's visual-order output would come out reversed.
TEST_F(PersianTextRenderTest, LabelShowsWhatQtShowsForTheLogicalText) {
  struct Case {
    QString text;
    QString reference;  // Qt's own rendering of the logical text in a right-to-left line
  } cases[] = {
      {QString::fromUtf16(u"\u0633\u0644\u0627\u0645 \u062F\u0646\u06CC\u0627"),
       QString::fromUtf16(u"\u200F\u0633\u0644\u0627\u0645 \u062F\u0646\u06CC\u0627")},
      {QString::fromUtf16(u"\u0645\u0646 12 \u0633\u06A9\u0647"),
       QString::fromUtf16(u"\u200F\u0645\u0646 \u0661\u0662 \u0633\u06A9\u0647")},
      {QString::fromUtf16(u"Dana \u0633\u0637\u062D (3)"),
       QString::fromUtf16(u"\u200FDana \u0633\u0637\u062D (\u0663)")},
  };
  for (const Case& c : cases) {
    // Label and reference have the same size and font and sit one above the other, so their crops
    // can be compared pixel by pixel.
    QQuickItem* root = Load(R"(
Item {
  width: 480; height: 120
  property alias label: label
  property alias reference: reference
  PersianTextLabel { id: label; width: 480; height: 60; font.pixelSize: 28 }
  Text { id: reference; y: 60; width: 480; height: 60; font.pixelSize: 28; textFormat: Text.PlainText }
}
)");
    ASSERT_NE(root, nullptr);
    auto* label = root->property("label").value<QQuickItem*>();
    auto* reference = root->property("reference").value<QQuickItem*>();
    label->setProperty("persianText", c.text);
    reference->setProperty("text", c.reference);
    EXPECT_TRUE(label->property("rightToLeft").toBool());
    EXPECT_EQ(label->property("effectiveHorizontalAlignment").toInt(), Qt::AlignRight)
        << c.text.toStdString();

    const QImage image = Grab();
    const QImage shown = Crop(image, label);
    // Needed before the comparison below, because two blank crops would also be equal.
    EXPECT_GT(InkPixels(shown), 100) << "blank label for " << c.text.toStdString();
    const double width = label->property("contentWidth").toDouble();
    EXPECT_GT(width, 40.0);
    EXPECT_LT(width, 400.0);
    EXPECT_TRUE(shown == Crop(image, reference))
        << "the label does not draw what Qt draws for the logical text " << c.text.toStdString();
  }
}

TEST_F(PersianTextRenderTest, LatinTextStaysLeftToRight) {
  QQuickItem* root = Load(R"(
PersianTextLabel { width: 300; height: 50; font.pixelSize: 24; persianText: "Hello" }
)");
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(root->property("rightToLeft").toBool());
  EXPECT_EQ(root->property("effectiveHorizontalAlignment").toInt(), Qt::AlignLeft);
  EXPECT_EQ(root->property("text").toString(), QStringLiteral("Hello"));
  EXPECT_GT(InkPixels(Grab()), 50);
}

TEST_F(PersianTextRenderTest, TagsAreShownAsStyledText) {
  QQuickItem* root = Load(R"(
PersianTextLabel { width: 300; height: 50; font.pixelSize: 24 }
)");
  ASSERT_NE(root, nullptr);
  root->setProperty("persianText", QString::fromUtf16(u"<color=#FF0000>\u0633\u0644\u0627\u0645</color> 5"));
  const QString text = root->property("text").toString();
  // The tag becomes Qt's font element with the colour in lower case. The zeros of the colour code
  // must stay Latin while the 5 outside the tag is converted.
  EXPECT_TRUE(text.contains(QStringLiteral("<font color=\"#ff0000\">"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QChar(0x0665)));
  const QImage image = Grab();
  int red = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // The limits leave room for smoothed glyph edges but shut out white and black: white fails
      // on green, black on red.
      red += c.red() > 180 && c.green() < 90 && c.blue() < 90;
    }
  }
  EXPECT_GT(red, 30) << "the coloured word is drawn";
}

TEST_F(PersianTextRenderTest, DropdownShowsConvertedOptions) {
  // lastValue starts at -2, which is neither a valid index nor the -1 for "not found", so reading
  // 0 later proves that the signal arrived.
  QQuickItem* root = Load(R"(
PersianDropdown { width: 300; height: 48; font.pixelSize: 20
  property int lastValue: -2
  onValueChanged: (value) => lastValue = value
}
)");
  ASSERT_NE(root, nullptr);
  QMetaObject::invokeMethod(root, "setOptions", Q_ARG(QVariant, QVariant(QStringList{kSalam, "Dana"})));
  EXPECT_EQ(root->property("count").toInt(), 2);
  EXPECT_EQ(root->property("lastValue").toInt(), 0);
  auto* caption = root->property("persianCaptionText").value<QQuickItem*>();
  ASSERT_NE(caption, nullptr);
  EXPECT_TRUE(caption->property("rightToLeft").toBool());
  // The caption is given the option after its conversion, and it still carries a single mark.
  EXPECT_EQ(caption->property("persianText").toString(), kRlm + kSalam);
  EXPECT_GT(InkPixels(Crop(Grab(), caption)), 50);
}

}  // namespace
}  // namespace dana::text
