// Runs the client binary headless and looks at the PNGs it writes.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

namespace {

struct ClientRun {
  int exitCode = -1;
  QString output;
};

ClientRun RunClient(const QStringList& args, int timeoutMs = 30000) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QStringLiteral(DANA_CLIENT_BINARY), args);
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
    return {-1, "timed out: " + QString::fromUtf8(process.readAll())};
  }
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAll())};
}

// Distinct colours in a region (a blank or single-colour frame has one or two).
int DistinctColours(const QImage& image, const QRect& region) {
  QSet<QRgb> colours;
  for (int y = region.top(); y <= region.bottom(); y += 2) {
    for (int x = region.left(); x <= region.right(); x += 2) colours.insert(image.pixel(x, y));
  }
  return colours.size();
}

class ScreenshotTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ScreenshotTest, HeadlessRunWritesAPictureOfTheScene) {
  const QString scene = GetParam();
  QTemporaryDir shots, data;
  const ClientRun run = RunClient({"--headless", "--screenshot-dir", shots.path(), "--data-dir", data.path(),
                                   "--scene", scene, "--quit-after", "2"});
  ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();

  const QString path = QDir(shots.path()).filePath("01-" + scene + ".png");
  QImage image(path);
  ASSERT_FALSE(image.isNull()) << "no " << path.toStdString() << "\n" << run.output.toStdString();
  EXPECT_EQ(image.size(), QSize(405, 720));
  // The fade cover has gone: the picture shows the scene, with text and shapes on it.
  EXPECT_GT(DistinctColours(image, image.rect()), 20);
  EXPECT_GT(DistinctColours(image, QRect(0, 0, 405, 360)), 8);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScreenshotTest,
                         ::testing::Values("Loading", "Login", "Menu", "Matchmake", "Match"));

TEST(ClientCommandLine, BadOptionEndsWithCode2AndAMessage) {
  const ClientRun run = RunClient({"--headless", "--scene", "Shop"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.output.contains("Shop")) << run.output.toStdString();
}

}  // namespace
