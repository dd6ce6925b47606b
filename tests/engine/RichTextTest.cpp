/*
 * Tests the conversion of game text with colour and sprite tags into the small HTML subset used
 * for styled text. A fixture points the sprite lookup at a temporary folder; a table of cases,
 * random input and a real HTML parser then check that known tags are translated and all else
 * appears as literal text. The last tests reach the converter through QML and look up the icons
 * without the temporary folder. Sprite settings are static, so each test that changes them depends
 * on a reset.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <memory>
#include <random>

#include "LogCapture.h"
#include "app/AppQml.h"
#include "engine/RichText.h"

using dana::engine::RichText;

namespace {

class RichTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Only indexes 0 and 2 have images, which leaves the others free for the missing-sprite cases.
    // The .bak file must not be taken for sprite 2. One byte of content is enough because only the
    // file's location ends up in the output.
    for (const char* name : {"0.svg", "2.png", "2.svg.bak"}) {
      QFile file(dir.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("x");
    }
    RichText::SetSpriteDirectory(dir.path());
    coin = QUrl::fromLocalFile(QDir(dir.path()).absoluteFilePath("0.svg")).toString();
    gem = QUrl::fromLocalFile(QDir(dir.path()).absoluteFilePath("2.png")).toString();
  }
  // The sprite settings are shared by the process; without a reset later tests would look in a
  // folder that is already deleted.
  void TearDown() override { RichText::ResetSprites(); }
  QString Img(const QString& url, int size = 24) const {
    // The size fills both width and height, so a sprite is always laid out as a square.
    return QStringLiteral(
               "<img src=\"%1\" width=\"%2\" height=\"%2\" align=\"middle\" style=\"vertical-align: "
               "middle\">")
        .arg(url)
        .arg(size);
  }
  QTemporaryDir dir;
  QString coin, gem;
};

}  // namespace

TEST_F(RichTextTest, ConvertsTagsAndEscapesEverythingElse) {
  struct Case {
    QString in;
    QString out;
  };
  // Alpha comes last in the input but first in the output: #ff000080 becomes #80ff0000. Short
  // forms double each digit, so #F008 becomes #88ff0000. A malformed opening tag opens nothing, so
  // the </color> after it is stray and vanishes. A tag padded with 70 spaces is also treated as
  // text.
  const Case cases[] = {
      // plain text and escaping
      {"plain", "plain"},
      {"a < b & c > d \"q\"", "a &lt; b &amp; c &gt; d &quot;q&quot;"},
      {"<b>bold</b>", "&lt;b&gt;bold&lt;/b&gt;"},
      {"&amp; <img src=x>", "&amp;amp; &lt;img src=x&gt;"},
      {"a\nb\r\nc", "a<br>b<br>c"},
      {QStringLiteral("سلام دنیا"), QStringLiteral("سلام دنیا")},
      // colours
      {"<color=#FF0000>red</color>", "<font color=\"#ff0000\">red</font>"},
      {"<color=#00EA00>Internet connection is OK.</color>",
       "<font color=\"#00ea00\">Internet connection is OK.</font>"},
      {"<color=#ff000080>half</color>", "<font color=\"#80ff0000\">half</font>"},
      {"<color=#F00>x</color>", "<font color=\"#ff0000\">x</font>"},
      {"<color=#F008>x</color>", "<font color=\"#88ff0000\">x</font>"},
      {"<color=\"red\">x</color>", "<font color=\"#ff0000\">x</font>"},
      {"<color=Yellow>x</COLOR>", "<font color=\"#ffff00\">x</font>"},
      {"<#00ff00>g</color>", "<font color=\"#00ff00\">g</font>"},
      {QStringLiteral("<color=#FF0000>سلام</color> دنیا"),
       QStringLiteral("<font color=\"#ff0000\">سلام</font> دنیا")},
      // nesting, unclosed and stray tags
      {"<color=#ff0000>a<color=#00ff00>b</color>c</color>",
       "<font color=\"#ff0000\">a<font color=\"#00ff00\">b</font>c</font>"},
      {"<color=#ff0000>open", "<font color=\"#ff0000\">open</font>"},
      {"<color=#f00><color=#0f0>x", "<font color=\"#ff0000\"><font color=\"#00ff00\">x</font></font>"},
      {"a</color>b", "ab"},
      // malformed tags are text
      {"<color=#GG0000>x</color>", "&lt;color=#GG0000&gt;x"},
      {"<color=#12345>x", "&lt;color=#12345&gt;x"},
      {"<color>x", "&lt;color&gt;x"},
      {"<color=blurple>x", "&lt;color=blurple&gt;x"},
      {"<colour=#fff>x", "&lt;colour=#fff&gt;x"},
      {"<color=#ff0000", "&lt;color=#ff0000"},
      {"<<color=#ff0000>>", "&lt;<font color=\"#ff0000\">&gt;</font>"},
      {"<color=#ff0000\" onclick=\"x>", "&lt;color=#ff0000&quot; onclick=&quot;x&gt;"},
      {"<color=#ff0000" + QString(70, ' ') + ">", "&lt;color=#ff0000" + QString(70, ' ') + "&gt;"},
      {"<", "&lt;"},
      {"<>", "&lt;&gt;"},
      {"</>", "&lt;/&gt;"},
      // sprites
      {"<sprite index=0>", "IMG0"},
      {"<sprite index=0>250", "IMG0250"},
      {"<sprite=2> x", "IMG2 x"},
      {"<sprite index=\"0\" tint=1>", "IMG0"},
      {"<SPRITE INDEX=2>", "IMG2"},
      {"<color=#ff0000><sprite index=2>5</color>", "<font color=\"#ff0000\">IMG25</font>"},
      {"<sprite index=7>x", "x"},  // no image for 7: dropped
      {"<sprite>", "&lt;sprite&gt;"},
      {"<sprite index=abc>", "&lt;sprite index=abc&gt;"},
      {"<sprite index=-1>", "&lt;sprite index=-1&gt;"},
      {"<sprite name=\"coin\">", "&lt;sprite name=&quot;coin&quot;&gt;"},
      {"<spritesheet=1>", "&lt;spritesheet=1&gt;"},
  };
  for (const auto& c : cases) {
    QString expected = c.out;
    // The folder differs on each run, so the table uses the placeholders IMG0 and IMG2. Digits
    // after them are ordinary text: IMG0250 is sprite 0 followed by 250, and IMG25 is sprite 2
    // followed by 5.
    expected.replace("IMG0", Img(coin)).replace("IMG2", Img(gem));
    EXPECT_EQ(RichText::ToStyled(c.in), expected) << c.in.toStdString();
  }
}

TEST_F(RichTextTest, SpritesComeFromTheTableOrTheFolder) {
  // Must exist before the first conversion, because a missing sprite is logged only the first time
  // it is met.
  LogCapture log;
  EXPECT_EQ(RichText::ToStyled("<sprite index=0>", 40), Img(coin, 40));
  // An explicit entry wins over the file 0.svg in the folder.
  RichText::SetSprite(0, "qrc:/icons/coin.svg");
  // A plain path is turned into a file URL, which is why the result equals gem.
  RichText::SetSprite(9, dir.filePath("2.png"));
  EXPECT_EQ(RichText::SpriteUrl(0), "qrc:/icons/coin.svg");
  EXPECT_EQ(RichText::SpriteUrl(9), gem);
  // Sprite 5 appears twice to prove that the repeat adds no second log line, while 6 still gets
  // its own.
  EXPECT_EQ(RichText::ToStyled("<sprite=5><sprite=5><sprite=6>"), "");
  EXPECT_EQ(log.Count("No image for sprite 5"), 1);  // once per index
  EXPECT_EQ(log.Count("No image for sprite 6"), 1);
  // A URL with markup characters stays inside its attribute.
  RichText::SetSprite(3, "qrc:/a\"b<c>&.png");
  EXPECT_EQ(RichText::ToStyled("<sprite=3>"), Img("qrc:/a&quot;b&lt;c&gt;&amp;.png"));
}

// Whatever comes in, the only markup that comes out is ours, balanced; and a real HTML
// parser shows the untagged rest of the input literally.
TEST_F(RichTextTest, NoInputProducesForeignOrUnbalancedMarkup) {
  // The fragments join into valid, broken and nested tags, along with quotes and ampersands that
  // could break out of an attribute.
  const QStringList pieces = {"<",     ">",          "/",
                              "color", "=",          "#ff0000",
                              "#fff",  "sprite",     " index=",
                              "0",     "2",          "\"",
                              "&",     "</color>",   "<color=#00ff00>",
                              "<b>",   "<sprite=0>", "x",
                              " ",     "\n",         QStringLiteral("س"),
                              "'",     "<#f00>"};
  // Anchored at the start because it is matched against the rest of the output from each "<". The
  // image branch allows no angle brackets inside, so an unescaped one in an attribute fails the
  // test.
  const QRegularExpression ours(
      QStringLiteral(R"(^(<font color="#[0-9a-f]{6,8}">|</font>|<img [^<>]*>|<br>))"));
  // A fixed seed makes the engine produce the same sequence on each run, which helps when
  // repeating a failure.
  std::mt19937 rng(1234);
  for (int round = 0; round < 3000; ++round) {
    QString in;
    const int n = std::uniform_int_distribution<int>(0, 12)(rng);
    for (int i = 0; i < n; ++i) in += pieces[std::uniform_int_distribution<int>(0, pieces.size() - 1)(rng)];
    const QString out = RichText::ToStyled(in);
    int depth = 0;
    for (qsizetype i = 0; i < out.size(); ++i) {
      // Literal "<" characters come out as &lt;, so each raw one has to begin a tag the converter
      // wrote.
      if (out[i] != u'<') continue;
      const auto m = ours.match(out.mid(i));
      ASSERT_TRUE(m.hasMatch()) << "foreign markup from " << in.toStdString() << " -> " << out.toStdString();
      if (m.captured(1).startsWith("<font")) ++depth;
      if (m.captured(1) == "</font>") --depth;
      // Checked after each tag, because a closing tag before its opening one could still end with
      // a depth of 0.
      ASSERT_GE(depth, 0) << in.toStdString();
    }
    ASSERT_EQ(depth, 0) << in.toStdString();
  }
  QTextDocument doc;
  doc.setHtml(RichText::ToStyled("<b>hi</b> & <i>you</i> <color=#ff0000>red</color> \"q\""));
  EXPECT_EQ(doc.toPlainText(), "<b>hi</b> & <i>you</i> red \"q\"");
  // The colour reaches the renderer.
  bool red = false;
  // A fragment is a run of text with a single format, so the coloured word forms a fragment of its
  // own in the first block.
  for (auto it = doc.begin().begin(); !it.atEnd(); ++it) {
    if (it.fragment().text() == "red")
      red = it.fragment().charFormat().foreground().color() == QColor(255, 0, 0);
  }
  EXPECT_TRUE(red);
}

TEST_F(RichTextTest, AvailableToQml) {
  QQmlEngine engine;
  // Done before the component is loaded, since its text imports the Dana module.
  dana::app::PrepareQmlEngine(engine);
  QQmlComponent component(&engine);
  component.setData(R"(
    import QtQuick
    import Dana
    Text {
      textFormat: Text.StyledText
      text: RichText.convert("<color=#ff0000>a</color> <b>", 30)
      property string plain: RichText.escape("<sprite=0>")
    })",
                    QUrl());
  // create() gives the object to the caller. Being declared after the engine, it is destroyed
  // before it.
  std::unique_ptr<QObject> object(component.create());
  ASSERT_TRUE(object) << component.errorString().toStdString();
  // The size of 30 passed in QML has no effect here because the text holds no sprite.
  EXPECT_EQ(object->property("text").toString(), "<font color=\"#ff0000\">a</font> &lt;b&gt;");
  EXPECT_EQ(object->property("plain").toString(), "&lt;sprite=0&gt;");
}

// The shipped icons of the wallet's tags exist.
TEST(RichTextAssets, CurrencySpritesExist) {
  // Uses no fixture, so the lookup falls back to the default sprite location and not to a
  // temporary folder.
  RichText::ResetSprites();
  EXPECT_FALSE(RichText::SpriteUrl(0).isEmpty());  // coin
  EXPECT_FALSE(RichText::SpriteUrl(2).isEmpty());  // gem
}
