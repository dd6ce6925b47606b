/*
 * Loads a small QML scene with two tabs and checks how TabManager colours the buttons, opens the
 * default tab and answers taps and direct SelectTab calls. The fixture loads a new scene for each
 * test and finds items by object name, so the names in the QML text and in the tests must agree.
 * No tab is current until four frames have run, which is why tests that need a selection call
 * Frames(4) first.
 */
#include <QColor>
#include <QSignalSpy>

#include "MenuFixture.h"
#include "menu/TabManager.h"

namespace dana::menu::testing {
namespace {

// Two tabs. The first button is a shape with an image, a text, an image inside a plain item,
// and an image and a text that keep their own colours; the second is a control whose own
// image is its background.
constexpr char kTwoTabs[] = R"(
Item {
  width: 405; height: 720
  Rectangle {
    id: first; objectName: 'first'; signal clicked; color: 'gray'
    Rectangle { objectName: 'subImage'; color: 'gray' }
    Text { objectName: 'caption'; text: 'one'; color: 'gray' }
    Item { Rectangle { objectName: 'nestedImage'; color: 'gray' } }
    Rectangle { objectName: 'keptImage'; color: 'orange'; TabButtonChildColorExclusion {} }
    Text { objectName: 'keptText'; text: '3'; color: 'red'; TabButtonChildColorExclusion {} }
    Item { objectName: 'noColour' }
  }
  AbstractButton {
    id: second; objectName: 'second'
    background: Rectangle { objectName: 'secondBackground'; color: 'gray' }
    contentItem: Text { objectName: 'secondCaption'; text: 'two' }
  }
  Item { id: page1; objectName: 'page1' }
  Item { id: page2; objectName: 'page2' }
  TabManager {
    id: tabs; objectName: 'tabs'
    defaultTabIndex: 0
    selectedTabButton: TabButtonStyle { color: '#112233'; subColor: '#445566'; textColor: '#ffffff' }
    deSelectedTabButton: TabButtonStyle { color: '#aaaaaa'; subColor: '#bbbbbb'; textColor: '#000000' }
    tabs: [
      Tab { objectName: 'tab1'; title: 'One'; button: first; panel: page1 },
      Tab { objectName: 'tab2'; title: 'Two'; button: second; panel: page2 }
    ]
  }
}
)";

class TabManagerTest : public MenuFixture {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no test uses the null `tabs`
  // when Load returns null.
  void SetUp() override {
    MenuFixture::SetUp();
    ASSERT_NE(Load(kTwoTabs), nullptr);
    tabs = Find<TabManager>("tabs");
  }
  // Reads the property through the meta-object, so one helper serves shapes and texts alike. The
  // named object must exist; one without a `color` property would give an invalid QColor.
  QColor ColorOf(const char* name) { return Find<QObject>(name)->property("color").value<QColor>(); }

  TabManager* tabs = nullptr;
};

// Both columns are parsed by QColor, which takes "#rrggbb" as well as colour names such as
// "orange".
struct ColourCase {
  const char* item;
  const char* selected;    // while the first tab is selected
  const char* deselected;  // after the second tab was selected
};

class TabColourTest : public TabManagerTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(TabColourTest, StylesColourTheButtonItsImagesAndTextsButNotTheMarkedOnes) {
  Frames(4);
  // Without a current first tab the next check would compare the `selected` column with the
  // deselected style.
  ASSERT_EQ(tabs->CurrentTab(), 0);
  EXPECT_EQ(ColorOf(GetParam().item), QColor(GetParam().selected)) << GetParam().item;
  tabs->SelectTab(1);
  EXPECT_EQ(ColorOf(GetParam().item), QColor(GetParam().deselected)) << GetParam().item;
}

// The lambda turns the item name into the test's suffix, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Items, TabColourTest,
                         ::testing::Values(ColourCase{"first", "#112233", "#aaaaaa"},
                                           ColourCase{"subImage", "#445566", "#bbbbbb"},
                                           ColourCase{"caption", "#ffffff", "#000000"},
                                           ColourCase{"nestedImage", "#445566", "#bbbbbb"},
                                           ColourCase{"keptImage", "orange", "orange"},
                                           ColourCase{"keptText", "red", "red"}),
                         [](const auto& info) { return std::string(info.param.item); });

TEST_F(TabManagerTest, AControlsOwnImageIsItsBackground) {
  Frames(4);
  EXPECT_EQ(ColorOf("secondBackground"), QColor("#aaaaaa"));
  EXPECT_EQ(ColorOf("secondCaption"), QColor("#000000"));
  tabs->SelectTab(1);
  EXPECT_EQ(ColorOf("secondBackground"), QColor("#112233"));
  EXPECT_EQ(ColorOf("secondCaption"), QColor("#ffffff"));
}

TEST_F(TabManagerTest, TheDefaultTabOpensSilencedAfterFourFrames) {
  auto* first = Find<Tab>("tab1");
  // The spies are attached before the frames run, otherwise they would miss the opening of the
  // default tab.
  QSignalSpy select(first, &Tab::select), silenced(first, &Tab::selectSilenced);
  EXPECT_FALSE(Find("page1")->isVisible());
  EXPECT_FALSE(Find("page2")->isVisible());
  EXPECT_EQ(ColorOf("first"), QColor("#aaaaaa")) << "every tab starts deselected";
  // Three frames and then one more pin the moment exactly: the index is still -1 after the third
  // and 0 after the fourth.
  Frames(3);
  EXPECT_EQ(tabs->CurrentTab(), -1);
  Frame();
  EXPECT_EQ(tabs->CurrentTab(), 0);
  EXPECT_TRUE(Find("page1")->isVisible());
  EXPECT_EQ(silenced.count(), 1);
  EXPECT_EQ(select.count(), 0);
  EXPECT_TRUE(sounds.empty()) << "no click";
}

TEST_F(TabManagerTest, ATapSelectsItsTabOnceAndTheLastTabCanBeReselected) {
  Frames(4);
  auto* first = Find<Tab>("tab1");
  auto* second = Find<Tab>("tab2");
  // Attached after the default tab has opened, so the counts below cover the taps alone.
  QSignalSpy deselected(first, &Tab::deSelect), selected(second, &Tab::select);
  Click(Find("second"));
  Click(Find("second"));  // already current: nothing
  EXPECT_EQ(selected.count(), 1);
  EXPECT_EQ(deselected.count(), 1);
  EXPECT_FALSE(Find("page1")->isVisible());
  EXPECT_TRUE(Find("page2")->isVisible());
  // This is the index of the tab just tapped, not of the one left behind, which was 0.
  EXPECT_EQ(tabs->LastSelectedTab(), 1);
  // The second tap still makes its click sound although it emits no further select signal.
  EXPECT_EQ(sounds, (std::vector<ui::UiSound>{ui::UiSound::Click, ui::UiSound::Click}));

  tabs->SelectTab(0, false, false);
  EXPECT_EQ(deselected.count(), 1) << "no events asked for";
  // With two tabs only 0 and 1 are valid. The 0 expected next also shows that the call without
  // events did move the selection back from 1.
  tabs->SelectTab(7);
  EXPECT_EQ(tabs->CurrentTab(), 0) << "an index out of range selects nothing";
}

}  // namespace
}  // namespace dana::menu::testing
