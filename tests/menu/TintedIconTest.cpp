/*
 * Renders icons into images and counts their opaque pixels to check the tint, then checks which
 * names lead to a picture.
 */
#include <QColor>
#include <QImage>

#include "MenuFixture.h"
#include "menu/TintedIcon.h"

namespace dana::menu::testing {
namespace {

// The share of the picture's drawn pixels that have exactly `color` (alpha aside), and how
// many are drawn at all.
std::pair<double, int> Coverage(const QImage& image, const QColor& color) {
  int drawn = 0, matching = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (pixel.alpha() < 255) continue;  // the anti-aliased rim blends toward transparent
      ++drawn;
      // QColor::rgb() reports full alpha for both sides, so only red, green and blue decide the
      // match.
      if (pixel.rgb() == color.rgb()) ++matching;
    }
  }
  // A picture with nothing drawn gets the share 0.0, which avoids a division by zero and fails the
  // checks for 1.0.
  return {drawn ? double(matching) / drawn : 0.0, drawn};
}

TEST(TintedIconTest, TheShapeIsFilledWithTheColourAndKeepsItsOwnColoursWhenTransparent) {
  const QUrl home = TintedIcon::IconUrl(QStringLiteral("home"));
  const QImage tinted = TintedIcon::Render(home, QSize(48, 48), QColor("#2D6C68"));
  ASSERT_FALSE(tinted.isNull());
  const auto [share, drawn] = Coverage(tinted, QColor("#2D6C68"));
  // The box has 48 * 48 = 2304 pixels, so 400 asks for roughly a sixth of it.
  EXPECT_GT(drawn, 400) << "the house covers a good part of the box";
  EXPECT_DOUBLE_EQ(share, 1.0);
  EXPECT_EQ(tinted.pixelColor(1, 1).alpha(), 0) << "outside the shape stays clear";

  const QImage own = TintedIcon::Render(home, QSize(48, 48), Qt::transparent);
  EXPECT_DOUBLE_EQ(Coverage(own, Qt::black).first, 1.0) << "the picture is drawn in black";
}

TEST(TintedIconTest, OnlyPlainNamesAreLookedUp) {
  EXPECT_TRUE(TintedIcon::IconUrl(QStringLiteral("friends")).isLocalFile());
  // A name with path parts is refused by IconUrl itself, while the missing icon below is judged by
  // the null image from Render.
  EXPECT_TRUE(TintedIcon::IconUrl(QStringLiteral("../../secret")).isEmpty());
  EXPECT_TRUE(
      TintedIcon::Render(TintedIcon::IconUrl(QStringLiteral("missing-icon")), QSize(8, 8), Qt::red).isNull());
}

}  // namespace
}  // namespace dana::menu::testing
