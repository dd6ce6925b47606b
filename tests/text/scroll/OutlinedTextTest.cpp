/*
 * Checks that an outlined text keeps its two stacked copies in step: the foreground in the text
 * colour and the background, shifted and in the outline colour. Each test builds the item from QML
 * settings through Make, which also fetches both copies, and then reads their properties directly.
 * No frames are run, so a change has to reach both copies as soon as the property is set.
 */
#include <QColor>
#include <QQuickItem>

#include "ScrollFixture.h"

namespace dana::text::testing {
namespace {

class OutlinedTextTest : public ScrollFixture {
 protected:
  // When loading fails both pointers stay null, which is why the tests assert them before use.
  QQuickItem* Make(const QByteArray& settings) {
    QQuickItem* item = Load("OutlinedText { width: 240; height: 60; " + settings + " }");
    if (item) {
      background = item->property("background").value<QQuickItem*>();
      foreground = item->property("foreground").value<QQuickItem*>();
    }
    return item;
  }
  // Reads the converted string that is drawn, as opposed to the raw persianText.
  static QString Shown(QQuickItem* copy) { return copy->property("text").toString(); }

  QQuickItem* background = nullptr;
  QQuickItem* foreground = nullptr;
};

TEST_F(OutlinedTextTest, ChangingTheTextUpdatesBothCopiesAtOnce) {
  QQuickItem* text = Make(R"(persianText: "سلام")");
  ASSERT_NE(text, nullptr);
  ASSERT_NE(background, nullptr);
  ASSERT_NE(foreground, nullptr);
  const QString first = Shown(foreground);
  EXPECT_FALSE(first.isEmpty());
  EXPECT_EQ(Shown(background), first);

  // Both the raw text and the drawn text are compared, so a copy that kept its old conversion
  // would be noticed.
  text->setProperty("persianText", QStringLiteral("کتاب"));
  EXPECT_EQ(foreground->property("persianText").toString(), QStringLiteral("کتاب"));
  EXPECT_EQ(background->property("persianText").toString(), QStringLiteral("کتاب"));
  EXPECT_NE(Shown(foreground), first);
  EXPECT_EQ(Shown(background), Shown(foreground));
  EXPECT_TRUE(foreground->property("convertPersian").toBool()) << "Persian text is converted";
}

TEST_F(OutlinedTextTest, ALatinTextIsShownAsItIs) {
  Make(R"(persianText: "Score 12")");
  ASSERT_NE(foreground, nullptr);
  EXPECT_EQ(Shown(foreground), QStringLiteral("Score 12"));
  EXPECT_EQ(Shown(background), QStringLiteral("Score 12"));
}

TEST_F(OutlinedTextTest, TheOutlineCopySitsBehindShiftedAndInTheOutlineColour) {
  QQuickItem* text = Make(R"(persianText: "دانا"; vertexColor: "#ffffff"; outlineColor: "#204060";
                             outlineMargin: Qt.point(3, -2); fontSize: 30; wordWrap: true)");
  ASSERT_NE(foreground, nullptr);
  EXPECT_EQ(background->position(), QPointF(3, -2));
  EXPECT_EQ(foreground->position(), QPointF(0, 0));
  EXPECT_EQ(background->property("color").value<QColor>(), QColor("#204060"));
  EXPECT_EQ(foreground->property("color").value<QColor>(), QColor("#ffffff"));
  // Behind: earlier in the stacking order.
  const auto children = text->childItems();
  // Siblings with equal z are painted in child order, so the lower index lies underneath.
  EXPECT_LT(children.indexOf(background), children.indexOf(foreground));
  for (QQuickItem* copy : {background, foreground}) {
    EXPECT_EQ(copy->property("font").value<QFont>().pixelSize(), 30);
    // Zero is Text.NoWrap.
    EXPECT_NE(copy->property("wrapMode").toInt(), 0);
  }
  // Set again after creation to show that the size is followed live and not just read once.
  text->setProperty("fontSize", 18);
  EXPECT_EQ(background->property("font").value<QFont>().pixelSize(), 18);
  EXPECT_EQ(foreground->property("font").value<QFont>().pixelSize(), 18);
}

}  // namespace
}  // namespace dana::text::testing
