// The real menu scene at phone size: each of the five panels selected in turn, with a PNG of
// each written for a look (DANA_MENU_SHOTS_DIR, else menu-shots in the working folder).

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QTest>

#include "MenuFixture.h"
#include "app/AppServices.h"
#include "menu/MenuPanelsUI.h"

namespace dana::menu::testing {
namespace {

class MenuSceneShotsTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // The app's fonts: Noto Sans Arabic, with DejaVu Sans for what it lacks.
    QFont font = QGuiApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans Arabic"), QStringLiteral("DejaVu Sans")});
    QGuiApplication::setFont(font);
    app::CreateServices(nullptr);
    window_->show();
    QQmlComponent component(qml_.get(), QUrl(QString::fromLatin1(app::QmlModuleRoot()) + "MenuScene.qml"));
    scene_ = qobject_cast<QQuickItem*>(component.beginCreate(qml_->rootContext()));
    ASSERT_NE(scene_, nullptr) << component.errorString().toStdString();
    scene_->setParentItem(window_->contentItem());
    scene_->setSize(QSizeF(405, 720));
    component.completeCreate();
    created_.push_back(scene_);
    panels_ = scene_->property("menuPanels").value<MenuPanelsUI*>();
    QQmlComponent layer(qml_.get());
    layer.setData("import Dana\nPopupLayer { width: 405; height: 720; z: 1 }",
                  QUrl("qrc:/tests/MenuPopups.qml"));
    layer_ = qobject_cast<QQuickItem*>(layer.create());
    ASSERT_NE(layer_, nullptr) << layer.errorString().toStdString();
    layer_->setParentItem(window_->contentItem());
    created_.push_back(layer_);
    ASSERT_NE(panels_, nullptr);
    directory_ = qEnvironmentVariable("DANA_MENU_SHOTS_DIR", QStringLiteral("menu-shots"));
    QDir().mkpath(directory_);
  }
  void TearDown() override {
    MenuFixture::TearDown();
    app::DestroyServices();
  }

  // Renders the window and writes it as <name>.png.
  QImage Shot(const QString& name) {
    const QImage shot = window_->grabWindow();
    const QString file = QStringLiteral("%1/%2.png").arg(directory_, name);
    EXPECT_TRUE(!shot.isNull() && shot.save(file)) << file.toStdString();
    return shot;
  }

  QQuickItem* scene_ = nullptr;
  QQuickItem* layer_ = nullptr;
  MenuPanelsUI* panels_ = nullptr;
  QString directory_;
};

TEST_F(MenuSceneShotsTest, EveryPanelShowsOverTheSceneryWithTheBar) {
  RunFor(4);  // set-up, the tabs' default, and a few cars on the road
  ASSERT_TRUE(panels_->IsSetUp());
  EXPECT_EQ(panels_->SelectedBarButtonIndex(), 2) << "home is the default";
  EXPECT_TRUE(errors.empty()) << errors.front();

  const char* names[] = {"shop", "leaderboards", "home", "friends", "history"};
  for (int i = 0; i < 5; ++i) {
    panels_->SelectPanel(i);
    RunFor(1.5);
    EXPECT_NEAR(panels_->ScrollPosition(), MenuPanelsUI::ScrollTarget(i, 5), 1e-4) << names[i];
    const QImage shot = Shot(QStringLiteral("menu-%1-%2").arg(i + 1).arg(names[i]));
    ASSERT_FALSE(shot.isNull());

    const QColor sky = shot.pixelColor(shot.width() / 2, 3);
    EXPECT_GT(sky.blue(), sky.red()) << names[i] << ": the sky is behind the panel";
    const QColor bar = shot.pixelColor(2, shot.height() - 3);
    EXPECT_EQ(bar, QColor(Qt::white)) << names[i] << ": the bar runs along the bottom";
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MenuSceneShotsTest, AFingerSwipingAcrossThePanelsMovesToTheNextAndTheBarFollows) {
  RunFor(1);
  ASSERT_EQ(panels_->SelectedBarButtonIndex(), 2);
  // From the right of the home panel to its left in a fifth of a second: the friends panel.
  QPoint at(320, 470);
  QTest::mousePress(window_.get(), Qt::LeftButton, {}, at);
  for (int step = 0; step < 12; ++step) {
    at.rx() -= 18;
    QTest::mouseMove(window_.get(), at);
    Frame();
  }
  QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, at);
  EXPECT_EQ(panels_->SelectedBarButtonIndex(), 3);
  RunFor(1.5);
  EXPECT_NEAR(panels_->ScrollPosition(), 0.75, 1e-4);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MenuSceneShotsTest, TheNewsAndSettingsButtonsSayTheyAreComing) {
  RunFor(1);
  auto* home = scene_->property("home").value<QQuickItem*>();
  ASSERT_NE(home, nullptr);
  for (const char* button : {"newsButton", "settingsButton"}) {
    Click(home->property(button).value<QQuickItem*>());
    RunFor(0.5);
    ASSERT_EQ(layer_->childItems().size(), 1) << button;
    EXPECT_FALSE(layer_->childItems()[0]->property("infoText").toString().isEmpty());
    Shot(QStringLiteral("menu-6-") + QLatin1String(button));
    delete layer_->childItems()[0];
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace dana::menu::testing
