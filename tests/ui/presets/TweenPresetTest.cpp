/*
 * Checks how a tween preset drives the element it sits in: playing, rewinding, completing, and
 * starting by click or by first showing. Most tests build a button with one preset through
 * MakeOnButton, trigger it with Play, Rewind or Click, advance the manual clock and read the
 * element's state back. Parameterised suites repeat one scenario over tween kinds, effects and
 * elements that lack what the tween needs. The global count of live tweens shows whether an
 * earlier tween was left running.
 */
#include <QSignalSpy>
#include <cmath>

#include "PresetFixture.h"
#include "ui/TweenPreset.h"
#include "ui/TweenPresetElement.h"

namespace dana::ui::testing {
namespace {

using engine::Tweens;

class TweenPresetTest : public PresetFixture {
 protected:
  // A button at (40, 50), scale 1, rotation 0, with one preset.
  TweenPreset* MakeOnButton(const QByteArray& settings) {
    // The settings are pasted into the preset's QML body, so they must be property assignments
    // separated by semicolons. Tests compare against the fixed start state given here.
    QObject* root = Load(
        "Item { width: 405; height: 720\n Button { objectName: 'element'; x: 40; y: 50; width: 100; "
        "height: 40\n TweenPreset { objectName: 'preset'; " +
        settings + " } } }");
    if (!root) return nullptr;
    element_ = Find<QQuickItem>(root, "element");
    auto* preset = Find<TweenPreset>(root, "preset");
    Frame();  // the element starts
    return preset;
  }
  // Emits the button's signal by name, with no pointer events involved. A failed assertion here
  // only leaves this helper, so the calling test carries on.
  void Click() { ASSERT_TRUE(QMetaObject::invokeMethod(element_, "clicked")); }

  QQuickItem* element_ = nullptr;
};

// --- plain tweens, Play and Rewind --------------------------------------------------------------

TEST_F(TweenPresetTest, PlayRunsFromTheStartToTheEndAndCompletes) {
  auto* preset = MakeOnButton("endValue: Qt.vector3d(200, 300, 0); duration: 0.5; playOnClick: false");
  ASSERT_NE(preset, nullptr);
  EXPECT_FALSE(preset->IsPlaying());
  QSignalSpy done(preset, &TweenPreset::tweenCompleted);
  preset->Play();
  EXPECT_TRUE(preset->IsPlaying());
  EXPECT_FALSE(preset->IsComplete());
  RunFor(0.25);
  // Halfway through, each axis has covered half its way: 40 + 160 / 2 = 120 and 50 + 250 / 2 =
  // 175.
  EXPECT_NEAR(element_->x(), 120, 1e-6);  // linear by default
  EXPECT_NEAR(element_->y(), 175, 1e-6);
  RunFor(0.25);
  EXPECT_EQ(element_->position(), QPointF(200, 300));
  EXPECT_TRUE(preset->IsComplete());
  EXPECT_FALSE(preset->IsPlaying());
  // The signal has to arrive once for the whole run, not once a frame after the end.
  EXPECT_EQ(done.count(), 1);
}

TEST_F(TweenPresetTest, RewindIsNotCompleteUntilTheReverseTweenEnds) {
  auto* preset = MakeOnButton("endValue: Qt.vector3d(200, 300, 0); duration: 0.5; playOnClick: false");
  preset->Play();
  RunFor(0.5);
  ASSERT_TRUE(preset->IsComplete());

  preset->Rewind();
  // Completion belongs to the latest run, so the finished forward tween must stop counting as soon
  // as the reverse begins. Code that waits on IsComplete after Rewind would otherwise carry on too
  // early.
  EXPECT_FALSE(preset->IsComplete()) << "right after Rewind";
  EXPECT_EQ(element_->position(), QPointF(200, 300)) << "the reverse starts at the end value";
  // 27 of the 30 frames in 0.5 s; the last three follow below and finish the reverse.
  RunFor(0.45);
  EXPECT_FALSE(preset->IsComplete());
  RunFor(0.05);
  EXPECT_TRUE(preset->IsComplete());
  EXPECT_EQ(element_->position(), QPointF(40, 50)) << "back at the start";
}

TEST_F(TweenPresetTest, RewindCutsAPlayingTweenShort) {
  auto* preset = MakeOnButton("endValue: Qt.vector3d(200, 300, 0); duration: 0.5; playOnClick: false");
  preset->Play();
  RunFor(0.2);
  preset->Rewind();
  // The reverse gets its full 0.5 s although the forward tween ran for only 0.2 s, because a
  // rewind sets out from the end value and not from the point reached.
  RunFor(0.5);
  EXPECT_EQ(element_->position(), QPointF(40, 50));
  EXPECT_TRUE(preset->IsComplete());
  EXPECT_EQ(Tweens::LiveCount(), 0u) << "the forward tween did not keep running";
}

struct KindCase {
  const char* name;
  const char* settings;
  // What the element shows when the tween has ended.
  std::function<void(QQuickItem*)> check;
};

class TweenKindTest : public TweenPresetTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TweenKindTest, EachKindReachesItsEndValue) {
  // Duration and click setting are added here, so a case must not set them itself, and its
  // settings must not end in a semicolon.
  auto* preset = MakeOnButton(QByteArray(GetParam().settings) + "; duration: 0.3; playOnClick: false");
  ASSERT_NE(preset, nullptr);
  preset->Play();
  RunFor(0.3);
  EXPECT_TRUE(preset->IsComplete());
  GetParam().check(element_);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenKindTest,
    ::testing::Values(
        KindCase{"Rotation", "tweenKind: TweenPreset.Rotation; endValue: Qt.vector3d(0, 0, 45)",
                 [](QQuickItem* e) { EXPECT_NEAR(e->rotation(), 45, 1e-6); }},
        KindCase{"UniformScale", "tweenKind: TweenPreset.Scale; endValue: Qt.vector3d(1.5, 1.5, 1.5)",
                 [](QQuickItem* e) { EXPECT_NEAR(e->scale(), 1.5, 1e-6); }},
        KindCase{"StretchedScale", "tweenKind: TweenPreset.Scale; endValue: Qt.vector3d(2, 0.5, 1)",
                 [](QQuickItem* e) {
                   // A stretched scale has different x and y factors, which the item's single
                   // scale property cannot express, so it is read through LocalScale. The
                   // components are floats, hence the wider tolerance.
                   const QVector3D s = element::LocalScale(e);
                   EXPECT_NEAR(s.x(), 2, 1e-5);
                   EXPECT_NEAR(s.y(), 0.5, 1e-5);
                 }},
        KindCase{"Fade", "tweenKind: TweenPreset.Fade; endValueFade: 0.25",
                 [](QQuickItem* e) { EXPECT_NEAR(e->opacity(), 0.25, 1e-6); }},
        KindCase{
            "CustomInitialMove",
            "customInitial: true; initialValue: Qt.vector3d(-100, 0, 0); endValue: Qt.vector3d(10, 20, 0)",
            [](QQuickItem* e) { EXPECT_EQ(e->position(), QPointF(10, 20)); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenPresetTest, CustomInitialValuesReplaceTheElementsState) {
  auto* preset = MakeOnButton(
      "tweenKind: TweenPreset.Fade; customInitial: true; initialValueFade: 0.2; endValueFade: 1; duration: "
      "1; "
      "playOnClick: false");
  // Set after the element has started, so 0.9 is its real opacity when Play is called; the custom
  // start has to win over it.
  element_->setOpacity(0.9);
  preset->Play();
  EXPECT_NEAR(element_->opacity(), 0.2, 1e-6) << "jumps to the custom start at once";
  preset->Rewind();
  // No frame has passed since Play, yet the opacity is already at the end value: Rewind jumps
  // there first and then runs back.
  EXPECT_NEAR(element_->opacity(), 1, 1e-6);
  RunFor(1);
  EXPECT_NEAR(element_->opacity(), 0.2, 1e-6) << "rewinds to the custom start, not to 0.9";
}

TEST_F(TweenPresetTest, GlobalRotationAimsAtTheWorldAngle) {
  // Built by hand because the element needs a rotated parent. The target of 90 is a world angle,
  // so under a parent turned by 30 the element's own rotation has to end at 60.
  QObject* root = Load(R"(Item {
      rotation: 30
      Item {
        objectName: 'element'
        TweenPreset { objectName: 'preset'; tweenKind: TweenPreset.Rotation; spaceType: TweenPreset.Global
                      endValue: Qt.vector3d(0, 0, 90); duration: 0.2; playOnClick: false; playOnStart: true }
      }
    })");
  auto* e = Find<QQuickItem>(root, "element");
  // This frame lets the element start, and with it the preset; the full duration is run after it.
  Frame();
  RunFor(0.2);
  EXPECT_NEAR(element::WorldRotation(e), 90, 1e-6);
  EXPECT_NEAR(e->rotation(), 60, 1e-6);
}

TEST_F(TweenPresetTest, FillTweensTheImagesFillAmount) {
  // An image fill takes its target from endValueFade, the same property a fade uses. The start of
  // 0.5 comes from the image itself and is where the rewind has to return.
  QObject* root = Load(R"(Item {
      RadialFillImage {
        objectName: 'element'; width: 40; height: 40; fillAmount: 0.5
        TweenPreset { objectName: 'preset'; tweenKind: TweenPreset.ImageFill; endValueFade: 1; duration: 0.5
                      playOnClick: false }
      }
    })");
  auto* image = Find<QQuickItem>(root, "element");
  auto* preset = Find<TweenPreset>(root, "preset");
  Frame();
  preset->Play();
  RunFor(0.5);
  EXPECT_DOUBLE_EQ(image->property("fillAmount").toDouble(), 1);
  preset->Rewind();
  RunFor(0.5);
  EXPECT_DOUBLE_EQ(image->property("fillAmount").toDouble(), 0.5);
  EXPECT_TRUE(preset->IsComplete());
}

// --- without an opacity group or image ------------------------------------------------------

struct MissingCase {
  const char* name;
  // A whole QML document rather than settings, since the element's type is what varies between the
  // cases.
  const char* qml;
};

class MissingSubjectTest : public TweenPresetTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingSubjectTest, DoesNothingAndStaysNotComplete) {
  QObject* root = Load(GetParam().qml);
  ASSERT_NE(root, nullptr);
  auto* preset = Find<TweenPreset>(root, "preset");
  Frame();
  preset->Play();
  RunFor(1.2);
  // With nothing to animate, completion must not be reported even after time passes; Rewind is
  // held to the same rule below.
  EXPECT_FALSE(preset->IsComplete());
  EXPECT_FALSE(preset->IsPlaying()) << "nothing plays, so nothing holds a popup open";
  EXPECT_EQ(Tweens::LiveCount(), 0u);
  preset->Rewind();
  RunFor(1.2);
  EXPECT_FALSE(preset->IsComplete());
}

INSTANTIATE_TEST_SUITE_P(
    Missing, MissingSubjectTest,
    ::testing::Values(
        // A fade on a non-visual element: there is no opacity group.
        MissingCase{"FadeWithoutOpacityGroup",
                    "QtObject { property QtObject holder: TweenPreset { objectName: 'preset'; "
                    "tweenKind: TweenPreset.Fade; endValueFade: 0.5 } }"},
        // A fill on an item without a fill amount: there is no image.
        MissingCase{"FillWithoutImage",
                    "Item { Rectangle { opacity: 0.7; TweenPreset { objectName: 'preset'; "
                    "tweenKind: TweenPreset.ImageFill; endValueFade: 1 } } }"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- start and click --------------------------------------------------------------------------

TEST_F(TweenPresetTest, PlayOnClickOnAnElementWithoutAButtonNeverPlaysByItself) {
  QObject* root = Load(R"(Item {
      Rectangle { objectName: 'element'; width: 50; height: 50
        TweenPreset { objectName: 'preset'; endValue: Qt.vector3d(100, 0, 0); playOnClick: true } }
    })");
  auto* preset = Find<TweenPreset>(root, "preset");
  RunFor(1.5);
  // The element did start, so the lack of movement comes from having no click signal to connect
  // to, not from a start that never happened.
  EXPECT_TRUE(preset->IsStarted());
  EXPECT_FALSE(preset->HasClickConnection());
  EXPECT_FALSE(preset->IsPlaying());
  EXPECT_EQ(Find<QQuickItem>(root, "element")->x(), 0);
}

TEST_F(TweenPresetTest, PlayOnClickPlaysOnEveryTap) {
  auto* preset = MakeOnButton("endValue: Qt.vector3d(100, 50, 0); duration: 0.5");
  // The settings leave playOnClick out, so this also pins down that a preset listens for clicks by
  // default. That is why tests calling Play themselves switch it off.
  EXPECT_TRUE(preset->HasClickConnection());
  EXPECT_FALSE(preset->IsPlaying());
  Click();
  EXPECT_TRUE(preset->IsPlaying());
  RunFor(0.5);
  EXPECT_TRUE(preset->IsComplete());
}

TEST_F(TweenPresetTest, PlayOnStartWaitsUntilTheElementIsFirstShown) {
  QObject* root = Load(R"(Item {
      Item { objectName: 'panel'; visible: false
        Item { objectName: 'element'
          TweenPreset { objectName: 'preset'; tweenKind: TweenPreset.Fade; endValueFade: 0.0; duration: 0.2
                        playOnStart: true; playOnClick: false } } }
    })");
  auto* panel = Find<QQuickItem>(root, "panel");
  auto* preset = Find<TweenPreset>(root, "preset");
  // Time spent hidden must not count as a start, even though playOnStart is set.
  RunFor(0.5);
  EXPECT_FALSE(preset->IsStarted());
  panel->setVisible(true);
  Frame();
  EXPECT_TRUE(preset->IsPlaying());
  RunFor(0.2);
  EXPECT_TRUE(preset->IsComplete());
  // Hiding and showing again must not trigger playOnStart a second time.
  panel->setVisible(false);
  panel->setVisible(true);
  RunFor(0.3);
  EXPECT_TRUE(preset->IsComplete()) << "an element starts once";
}

// Tapping a playing preset restarts it from its start value; no earlier tween keeps running.
struct EffectCase {
  const char* name;
  const char* settings;
  // Reads the one number the effect moves, which is compared with start and end.
  std::function<double(QQuickItem*)> value;
  double start;
  double end;  // punches and shakes come back to the start
};

class RestartTest : public TweenPresetTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(RestartTest, ATapWhilePlayingRestartsFromTheStart) {
  auto* preset = MakeOnButton(QByteArray(GetParam().settings) + "; duration: 1");
  ASSERT_NE(preset, nullptr);
  // The first tap comes at 0 s and the second at 0.3 s. After 0.75 s more, the first tween would
  // be 1.05 s old and over, while the second still has 0.25 s to go.
  const auto value = GetParam().value;
  Click();
  RunFor(0.3);
  // A shake's offset is random, but the seed set in the fixture makes its value here the same on
  // each run.
  EXPECT_GT(std::abs(value(element_) - GetParam().start), 1e-3) << "moving mid-way";
  Click();
  // Read before another frame, so the jump back has to happen in the tap itself. Without it, each
  // tap during a punch or shake would take the displaced value as its new start and the element
  // would drift.
  EXPECT_NEAR(value(element_), GetParam().start, 1e-9) << "jumped back to the start value";
  EXPECT_EQ(Tweens::LiveCount(), 1u) << "only the new tween runs";
  RunFor(0.75);  // past the moment the first tween would have ended
  EXPECT_TRUE(preset->IsPlaying()) << "the first tween's end did not end the second";
  EXPECT_FALSE(preset->IsComplete());
  RunFor(0.25);
  EXPECT_TRUE(preset->IsComplete());
  EXPECT_NEAR(value(element_), GetParam().end, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, RestartTest,
    ::testing::Values(EffectCase{"PunchScale",
                                 "tweenKind: TweenPreset.Scale; effectType: TweenPreset.Punch; "
                                 "punch: Qt.vector3d(0.4, 0.4, 0)",
                                 [](QQuickItem* e) { return double(element::LocalScale(e).x()); }, 1, 1},
                      EffectCase{"ShakePosition", "effectType: TweenPreset.Shake; shakeStrength: 12",
                                 [](QQuickItem* e) { return e->x(); }, 40, 40},
                      EffectCase{"PunchRotation",
                                 "tweenKind: TweenPreset.Rotation; effectType: TweenPreset.Punch; "
                                 "punch: Qt.vector3d(0, 0, 25)",
                                 [](QQuickItem* e) { return e->rotation(); }, 0, 0},
                      EffectCase{
                          "ShakeScale",
                          "tweenKind: TweenPreset.Scale; effectType: TweenPreset.Shake; shakeStrength: 0.3",
                          [](QQuickItem* e) { return double(element::LocalScale(e).y()); }, 1, 1},
                      EffectCase{"PlainMove", "endValue: Qt.vector3d(300, 50, 0)",
                                 [](QQuickItem* e) { return e->x(); }, 40, 300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenPresetTest, AnUnknownCurveNameIsRefusedWithAWarning) {
  auto* preset = MakeOnButton("ease: 'OutBack'; playOnClick: false");
  EXPECT_EQ(preset->easeName(), QStringLiteral("OutBack"));
  // A refused name leaves the previous curve in place, and the warning has to quote the name so
  // that a typing mistake can be found.
  preset->setEaseName(QStringLiteral("Wobbly"));
  EXPECT_EQ(preset->easeName(), QStringLiteral("OutBack"));
  ASSERT_FALSE(warnings.empty());
  EXPECT_NE(warnings.back().find("Wobbly"), std::string::npos);
}

TEST_F(TweenPresetTest, DestroyingTheElementMidTweenIsSafe) {
  auto* preset = MakeOnButton("endValue: Qt.vector3d(300, 50, 0); duration: 1; playOnClick: false");
  preset->Play();
  RunFor(0.2);
  // Deletes the root, and the button and preset with it, so preset and element_ dangle from here
  // on. The entry is removed from created_ so that TearDown does not delete the root again.
  delete created_.back();
  created_.pop_back();
  // These frames would reach the deleted element if its tween were still being updated.
  RunFor(1);
  EXPECT_EQ(Tweens::LiveCount(), 0u);
}

}  // namespace
}  // namespace dana::ui::testing
