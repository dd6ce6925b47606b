/*
 * Tests the animated street scenery: three routines create clouds, far cars and near cars from QML
 * templates, move them across their lanes and play passing sounds. The main fixture loads a scene
 * with fixed delays, records each created piece and each sound with its clock time, and lets the
 * tests compare these records with times worked out by hand. Further tests cover the lifetime of
 * the pieces, empty or unsuitable templates, picture names and a rendered demo scene. Time comes
 * from the fixture's clock, so the expected moments are exact.
 */
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <set>

#include "PresetFixture.h"
#include "engine/Assets.h"
#include "ui/ElementView.h"
#include "ui/EnvironmentAnimation.h"
#include "ui/TweenPresetElement.h"

namespace dana::ui::testing {
namespace {

using Sound = EnvironmentAnimation::PassbySound;

// Three cloud and three car templates (each tagged with its index), one placed cloud, and
// fixed delays: clouds every 2 s, far cars every 1 s, near cars every 1.5 s.
constexpr const char* kScenery = R"(Item {
    id: root
    width: 405; height: 720
    Item { id: sky; objectName: 'sky'
      ElementView { id: placed; objectName: 'placed'; x: 120; y: 30; width: 80; height: 40 } }
    Item { id: far; objectName: 'far'; y: 600 }
    Item { id: near; objectName: 'near'; y: 650 }
    Component { id: c0; ElementView { property int tag: 0; width: 80; height: 40 } }
    Component { id: c1; ElementView { property int tag: 1; width: 80; height: 40 } }
    Component { id: c2; ElementView { property int tag: 2; width: 80; height: 40 } }
    Component { id: k0; ElementView { property int tag: 10; width: 100; height: 50 } }
    Component { id: k1; ElementView { property int tag: 11; width: 100; height: 50 } }
    Component { id: k2; ElementView { property int tag: 12; width: 100; height: 50 } }
    EnvironmentAnimation {
      objectName: 'scenery'
      running: false
      cloudTemplates: [c0, c1, c2]; placedClouds: [placed]; cloudsParent: sky
      minMaxHeight: Qt.vector2d(10.2, 60.5); startEndClouds: Qt.vector2d(-100, 500)
      cloudSpeed: 20; delayBetweenCloudCreation: 2
      carTemplates: [k0, k1, k2]
      farLaneParent: far; farLaneStartEndPosX: Qt.vector2d(450, -150); farLaneCarSpeed: -300
      farLaneDelayMinMax: Qt.vector2d(1, 1); farLaneScale: 0.6; xAxisScaleFar: -1; playFarSfxDelay: 0.5
      nearLaneParent: near; nearLaneStartEndPosX: Qt.vector2d(-150, 450); nearLaneCarSpeed: 400
      nearLaneDelayMinMax: Qt.vector2d(1.5, 1.5); nearLaneScale: 1; xAxisScaleNear: 1; playNearSfxDelay: 0.25
    }
  })";

// The scene has running set to false, so nothing is created before Start(). That leaves SetUp room
// to attach the recorders first; otherwise the pieces made at time 0 would be missing from the
// lists.
class EnvironmentTest : public PresetFixture {
 protected:
  void SetUp() override {
    PresetFixture::SetUp();
    root_ = Load(kScenery);
    ASSERT_NE(root_, nullptr);
    scenery = Find<EnvironmentAnimation>(root_, "scenery");
    sky = Find<QQuickItem>(root_, "sky");
    far = Find<QQuickItem>(root_, "far");
    near = Find<QQuickItem>(root_, "near");
    // A fixed seed makes the template draws and cloud heights the same in every run.
    scenery->SetRandomSeed(11);
    scenery->SetSoundPlayer([this](Sound s) { sounds.push_back({clock_.Time(), s}); });
    QObject::connect(scenery, &EnvironmentAnimation::cloudCreated, [this](ElementView* v) {
      clouds.push_back({clock_.Time(), v});
    });
    QObject::connect(scenery, &EnvironmentAnimation::carCreated, [this](ElementView* v, bool nearLane) {
      (nearLane ? nearCars : farCars).push_back({clock_.Time(), v});
    });
  }

  // A created piece with its creation time. The QPointer turns null once the piece is deleted at
  // the end of its lane, while the time stays usable for later comparison.
  struct Made {
    double at;
    QPointer<ElementView> view;
  };
  static std::vector<double> Times(const std::vector<Made>& made) {
    std::vector<double> t;
    for (const auto& m : made) t.push_back(m.at);
    return t;
  }
  // Compares sizes first, because the loop indexes both lists together. The ASSERT leaves only
  // this helper, so the calling test goes on after a mismatch.
  static void ExpectTimes(const std::vector<Made>& made, std::vector<double> expected) {
    ASSERT_EQ(made.size(), expected.size());
    for (std::size_t i = 0; i < made.size(); ++i) EXPECT_NEAR(made[i].at, expected[i], 1e-6) << i;
  }

  QObject* root_ = nullptr;
  EnvironmentAnimation* scenery = nullptr;
  QQuickItem *sky = nullptr, *far = nullptr, *near = nullptr;
  std::vector<Made> clouds, farCars, nearCars;
  std::vector<std::pair<double, Sound>> sounds;
};

// In 4.4 s the cloud routine fires at 0, 2 and 4, the far lane at each whole second up to 4, and
// the near lane at 0, 1.5 and 3; its next car would come at 4.5. Each routine makes its first
// piece at once instead of waiting for a delay.
TEST_F(EnvironmentTest, TheThreeRoutinesRunStaggeredOnTheClock) {
  scenery->Start();
  RunFor(4.4);
  ExpectTimes(clouds, {0, 2, 4});
  ExpectTimes(farCars, {0, 1, 2, 3, 4});
  ExpectTimes(nearCars, {0, 1.5, 3});
  EXPECT_GE(scenery->RunningRoutines(), 3u);
}

TEST_F(EnvironmentTest, PiecesStartAtTheirLanesWithTheirSpeedsAndScales) {
  scenery->Start();
  // No time has passed since Start(), so these pieces still stand at their starting points and
  // their positions can be compared exactly.
  ASSERT_EQ(clouds.size(), 1u);
  ASSERT_EQ(farCars.size(), 1u);
  ASSERT_EQ(nearCars.size(), 1u);
  ElementView* cloud = clouds[0].view;
  EXPECT_EQ(cloud->parentItem(), sky);
  EXPECT_EQ(cloud->x(), -100);
  EXPECT_EQ(cloud->EndX(), 500);
  EXPECT_EQ(cloud->Speed(), 20);
  // Heights are drawn from 10.2 to 60.5 and rounded up, which is why the whole numbers 11 to 61
  // are allowed although 61 lies above the configured maximum.
  EXPECT_EQ(cloud->y(), std::ceil(cloud->y())) << "a whole height";
  EXPECT_GE(cloud->y(), 11);
  EXPECT_LE(cloud->y(), 61);

  ElementView* farCar = farCars[0].view;
  EXPECT_EQ(farCar->parentItem(), far);
  // The y of 0 is relative to the lane item, which carries the real height on screen. The car
  // starts at the right, and its negative speed takes it left.
  EXPECT_EQ(farCar->position(), QPointF(450, 0));
  EXPECT_EQ(farCar->Speed(), -300);
  const QVector3D farScale = element::LocalScale(farCar);
  // The lane scale is multiplied by the axis factor in x only: 0.6 times -1 gives -0.6, which
  // mirrors the car, while y stays 0.6.
  EXPECT_NEAR(farScale.x(), -0.6, 1e-6);
  EXPECT_NEAR(farScale.y(), 0.6, 1e-6);
  ElementView* nearCar = nearCars[0].view;
  EXPECT_EQ(nearCar->parentItem(), near);
  EXPECT_EQ(nearCar->position(), QPointF(-150, 0));
  EXPECT_NEAR(element::LocalScale(nearCar).x(), 1, 1e-6);

  auto* placed = Find<ElementView>(root_, "placed");
  // A placed cloud joins the movement with the shared speed and end point, but it is not sent to
  // the start at -100.
  EXPECT_EQ(placed->Speed(), 20);
  EXPECT_EQ(placed->x(), 120) << "a placed cloud keeps its x";
  EXPECT_EQ(placed->EndX(), 500);
}

TEST_F(EnvironmentTest, EveryTemplateIsUsedOnceBeforeAnyRepeats) {
  scenery->Start();
  // Clouds at 0, 2 and so on up to 12 give seven draws, enough for the two full cycles checked
  // below. The two car lanes together give far more than the nine draws needed.
  RunFor(12.1);
  const auto& c = scenery->CloudDraws();
  ASSERT_GE(c.size(), 6u);
  for (std::size_t cycle = 0; cycle + 3 <= 6; cycle += 3) {
    // A set of three consecutive draws equals {0, 1, 2} only if no template repeats within the
    // cycle. The order inside a cycle is left open.
    EXPECT_EQ(std::set<int>(c.begin() + cycle, c.begin() + cycle + 3), (std::set<int>{0, 1, 2})) << cycle;
  }
  // The car pool is shared by both lanes: any three successive cars of a cycle differ.
  const auto& k = scenery->CarDraws();
  ASSERT_GE(k.size(), 9u);
  for (std::size_t cycle = 0; cycle + 3 <= 9; cycle += 3) {
    EXPECT_EQ(std::set<int>(k.begin() + cycle, k.begin() + cycle + 3), (std::set<int>{0, 1, 2})) << cycle;
  }
  // And the pieces are made from the templates drawn.
  ASSERT_EQ(clouds.size(), c.size());
  for (std::size_t i = 0; i < clouds.size(); ++i) {
    if (clouds[i].view) {
      // The cloud templates are tagged 0 to 2, equal to their index in the list, so the tag can be
      // compared with the draw directly. Car tags start at 10 and would need an offset.
      EXPECT_EQ(clouds[i].view->property("tag").toInt(), c[i]);
    }
  }
}

TEST_F(EnvironmentTest, PassingSoundsFollowEachCarAfterTheirDelays) {
  scenery->Start();
  RunFor(3.2);
  std::vector<double> farSounds, nearSounds;
  // Splits the record by lane, since the sounds of both lanes arrive interleaved. A near car may
  // use either of two sounds, a far car has just one.
  for (const auto& [at, sound] : sounds) {
    if (sound == Sound::FarCar) {
      farSounds.push_back(at);
    } else {
      EXPECT_TRUE(sound == Sound::CloseCar || sound == Sound::CloseCar2);
      nearSounds.push_back(at);
    }
  }
  ASSERT_EQ(farSounds.size(), 3u);  // cars at 0, 1, 2 (the one at 3 sounds at 3.5)
  // Sounds keep the order of their cars, so the sound at index i belongs to the car at index i,
  // for example the far car at 1 is heard at 1.5.
  for (std::size_t i = 0; i < farSounds.size(); ++i) EXPECT_NEAR(farSounds[i], farCars[i].at + 0.5, 1e-6);
  ASSERT_EQ(nearSounds.size(), 2u);  // cars at 0 and 1.5 (the one at 3 sounds at 3.25)
  for (std::size_t i = 0; i < nearSounds.size(); ++i) EXPECT_NEAR(nearSounds[i], nearCars[i].at + 0.25, 1e-6);
}

// Near cars come at 0, 1.5 and so on up to 39, which makes 27 sounds in 40 s. Asking for more than
// 3 of each shows that both are in use without fixing how often either is chosen.
TEST_F(EnvironmentTest, BothCloseCarSoundsArePlayed) {
  scenery->Start();
  RunFor(40);
  int one = 0, two = 0;
  for (const auto& [at, sound] : sounds) {
    one += sound == Sound::CloseCar;
    two += sound == Sound::CloseCar2;
  }
  EXPECT_GT(one, 3);
  EXPECT_GT(two, 3);
}

TEST_F(EnvironmentTest, CarsLeaveAtTheirLanesEnds) {
  scenery->Start();
  QPointer<ElementView> farCar = farCars[0].view;
  QPointer<ElementView> nearCar = nearCars[0].view;
  RunFor(1.9);  // far: 600 units at 300/s = 2 s; near: 600 at 400/s = 1.5 s
  // Objects released with deleteLater() wait for an event loop to delete them. Flushing those
  // events here makes the QPointers show the state at 1.9 s, when the near car has finished and
  // the far car has not.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(farCar);
  EXPECT_FALSE(nearCar);
  // Takes the clock to 2.1 s, just past the 2 s the far car needs.
  RunFor(0.2);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(farCar);
}

TEST_F(EnvironmentTest, DestroyingTheSceneryStopsEverything) {
  scenery->Start();
  RunFor(1);
  delete root_;
  created_.clear();
  // Longer than any of the creation delays (2, 1 and 1.5 s), so a routine that outlived its scene
  // would wake up within this time. The callback count then shows that nothing is still registered
  // on the clock.
  RunFor(3);
  EXPECT_EQ(clock_.CallbackCount(), 0u);
}

TEST_F(EnvironmentTest, PictureNamesArePlainFileNames) {
  const QUrl car = scenery->image(QStringLiteral("car-red"));
  EXPECT_TRUE(car.isLocalFile());
  EXPECT_TRUE(QFile::exists(car.toLocalFile())) << car.toLocalFile().toStdString();
  // A name that climbs out through parent folders gives an empty URL instead of a file path.
  EXPECT_TRUE(scenery->image(QStringLiteral("../../config/build")).isEmpty());
  EXPECT_TRUE(scenery->image(QStringLiteral("")).isEmpty());
}

TEST_F(PresetFixture, EmptyTemplateListsEndTheRoutinesQuietly) {
  QObject* root = Load("Item { EnvironmentAnimation { objectName: 'scenery' } }");
  auto* scenery = Find<EnvironmentAnimation>(root, "scenery");
  // Here running is left at its default, and the scenery starts by itself on loading, with no call
  // to Start().
  EXPECT_TRUE(scenery->IsStarted());
  RunFor(1);
  EXPECT_EQ(scenery->RunningRoutines(), 0u);
  EXPECT_EQ(clock_.CallbackCount(), 0u);
}

TEST_F(PresetFixture, ATemplateThatIsNotAnElementViewIsSkippedWithOneWarning) {
  QObject* root = Load(R"(Item {
      Item { id: sky }
      Component { id: wrong; Rectangle { width: 10; height: 10 } }
      EnvironmentAnimation { objectName: 'scenery'; cloudTemplates: [wrong]; cloudsParent: sky
                             delayBetweenCloudCreation: 1 }
    })");
  auto* scenery = Find<EnvironmentAnimation>(root, "scenery");
  // With a delay of 1 s this leaves room for attempts at 0, 1, 2 and 3, so a warning on every
  // attempt would be counted more than once.
  RunFor(3.5);
  // The unsuitable template must not appear among the draws either, as that list stands for pieces
  // really made.
  EXPECT_TRUE(scenery->CloudDraws().empty());
  const auto count = std::count_if(warnings.begin(), warnings.end(), [](const std::string& w) {
    return w.find("not an ElementView") != std::string::npos;
  });
  EXPECT_EQ(count, 1);
}

// The demo scene renders: sky, clouds, skyline, road and cars on screen. With
// DANA_SCREENSHOT_DIR set, the frames are written there as PNGs to be looked at.
TEST_F(PresetFixture, SceneryDemoRendersItsPieces) {
  window_->show();
  // The window has to be exposed before its content can be grabbed as an image.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  QObject* root = LoadUrl(QUrl(QString::fromLatin1(app::QmlModuleRoot()) + "SceneryDemo.qml"));
  ASSERT_NE(root, nullptr);
  auto* scenery = root->property("scenery").value<EnvironmentAnimation*>();
  ASSERT_NE(scenery, nullptr);
  scenery->SetSoundPlayer({});
  const QString dir = qEnvironmentVariable("DANA_SCREENSHOT_DIR");
  for (int shot = 0; shot < 3; ++shot) {
    // The pictures are taken at about 2.5, 6.5 and 10.5 s, so they show different moments of the
    // traffic.
    RunFor(shot == 0 ? 2.5 : 4);
    const QImage image = window_->grabWindow();
    ASSERT_FALSE(image.isNull());
    if (!dir.isEmpty()) image.save(QDir(dir).filePath(QStringLiteral("scenery-%1.png").arg(shot)));
    // Something other than the sky: at least a few distinct colours along the road.
    std::set<QRgb> colours;
    // Samples every fifth pixel of a single row near the bottom; a plain background would give one
    // colour, and at least three are required.
    for (int x = 0; x < image.width(); x += 5) colours.insert(image.pixel(x, image.height() - 60));
    EXPECT_GT(colours.size(), 2u);
  }
  auto* nearLane = root->property("nearLane").value<QQuickItem*>();
  auto* farLane = root->property("farLane").value<QQuickItem*>();
  // Fails only if both lanes are empty, because one of them may happen to be between two cars at
  // this moment.
  EXPECT_FALSE(nearLane->childItems().isEmpty() && farLane->childItems().isEmpty());
}

}  // namespace
}  // namespace dana::ui::testing
