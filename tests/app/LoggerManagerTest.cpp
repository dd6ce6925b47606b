/*
 * Drives LoggerManager against a temporary folder and reads back the log file to check what was
 * written. Text reaches the logger in two ways, by its own Log methods and through wire::Log once
 * the logger is the sink, and the tests hold both to the same channel switches, masking and line
 * format. Other cases cover rotation, concurrent writers and a folder that cannot be created. The
 * last tests check how the channel switches are read from the build configuration and how the
 * system report is laid out.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <thread>

#include "app/AppInfo.h"
#include "app/LoggerManager.h"
#include "app/SystemInfo.h"

namespace dana::app {
namespace {

using wire::LogLevel;

// A file that cannot be opened reads as empty. A check that some text is absent would therefore
// pass without a log file, so pair it with a check that other text is present.
QString ReadText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class LoggerManagerTest : public ::testing::Test {
 protected:
  LoggerSettings Settings(LogChannels channels = {}) {
    LoggerSettings s;
    s.channels = channels;
    s.dataDir = dir_.path();
    s.toStandardError = false;
    return s;
  }
  QString LogPath() const { return dir_.path() + QStringLiteral("/logs/dana.log"); }
  QString Log() const { return ReadText(LogPath()); }

  // Each test gets its own folder, which is deleted with the fixture, after the loggers local to
  // the test body are gone.
  QTemporaryDir dir_;
};

TEST_F(LoggerManagerTest, NetworkLinesCarryJsonAfterALineBreak) {
  LoggerManager logger(Settings());
  logger.LogNetworkInfo(QStringLiteral("GameRepository:: JoinAsViewer:: sent!"),
                        QStringLiteral(R"({"GameId":7})"));
  logger.LogNetworkError(QStringLiteral("ServiceHandler:: failed"));
  logger.LogWarning(QStringLiteral("plain"), &logger);
  // The logger is still alive here, so an entry has to be in the file by the time its Log call
  // returns, not only at shutdown.
  const QString log = Log();
  EXPECT_TRUE(log.contains(
      QStringLiteral("[NET INFO] GameRepository:: JoinAsViewer:: sent!\nJson: {\"GameId\":7}\n")))
      << log.toStdString();
  // Without a JSON text the line ends with "Json: ".
  EXPECT_TRUE(log.contains(QStringLiteral("[NET ERROR] ServiceHandler:: failed\nJson: \n")))
      << log.toStdString();
  // The context object is shown by its class name, namespaces included.
  EXPECT_TRUE(log.contains(QStringLiteral("[WARNING] plain  [context: dana::app::LoggerManager]\n")))
      << log.toStdString();
}

TEST_F(LoggerManagerTest, SwitchedOffChannelWritesNothing) {
  const struct {
    LogLevel level;
    bool LogChannels::*flag;
  } channels[] = {
      {LogLevel::Info, &LogChannels::info},
      {LogLevel::Warning, &LogChannels::warning},
      {LogLevel::Error, &LogChannels::error},
      {LogLevel::NetworkInfo, &LogChannels::networkInfo},
      {LogLevel::NetworkWarning, &LogChannels::networkWarning},
      {LogLevel::NetworkError, &LogChannels::networkError},
  };
  for (const auto& off : channels) {
    SCOPED_TRACE(static_cast<int>(off.level));
    // Without this, the entries of the previous round would still be in the file and the checks
    // below would count them.
    QFile::remove(LogPath());
    LogChannels switches;
    // The member pointer switches off just the one channel of this round; the others keep their
    // default, which is on.
    switches.*off.flag = false;
    LoggerManager logger(Settings(switches));
    EXPECT_EQ(logger.IsInfoLogsActive(), off.level != LogLevel::Info);
    logger.LogInfo(QStringLiteral("m0"));
    logger.LogWarning(QStringLiteral("m1"));
    logger.LogError(QStringLiteral("m2"));
    logger.LogNetworkInfo(QStringLiteral("m3"));
    logger.LogNetworkWarning(QStringLiteral("m4"));
    logger.LogNetworkError(QStringLiteral("m5"));
    logger.LogInfo(QString());  // an empty message is dropped on every channel
    const QString log = Log();
    for (const auto& c : channels) {
      // The digit in each message is the numeric value of its LogLevel, so m0 to m5 above must
      // follow the order of the enum. The leading "] " ties the match to the end of the channel
      // tag, as in "[INFO] m0".
      const bool present = log.contains(QStringLiteral("] m%1").arg(static_cast<int>(c.level)));
      EXPECT_EQ(present, c.level != off.level) << static_cast<int>(c.level);
    }
    // Each entry has one '[', the start of its tag. Six messages less the switched-off one make 5;
    // in the rounds where Info is on, a written empty message would make it 6.
    EXPECT_EQ(log.count(QLatin1Char('[')), 5);
  }
}

TEST_F(LoggerManagerTest, CredentialsAreMaskedOnEveryPath) {
  LoggerManager logger(Settings());
  logger.InstallWireSink();
  const QString body = QStringLiteral(R"({"MobileNumber":"09120000000","Password":"p@ss-1"})");
  // The body is passed twice, inside the message and as the JSON text, because both arguments have
  // to be masked.
  logger.LogNetworkInfo(QStringLiteral("AuthenticationRepository:: Login:: sent! Json: ") + body, body);
  logger.LogInfo(QStringLiteral("Authorization: Bearer tok-2"));
  wire::Log(LogLevel::NetworkInfo, R"(Hub:: frame {"refreshToken":"tok-3"})");
  const QString log = Log();
  EXPECT_FALSE(log.contains(QStringLiteral("p@ss-1")));
  EXPECT_FALSE(log.contains(QStringLiteral("tok-2")));
  EXPECT_FALSE(log.contains(QStringLiteral("tok-3")));
  // Two masks come from the body logged twice, one from the bearer header and one from the hub
  // frame sent through wire::Log: 2 + 1 + 1 = 4.
  EXPECT_EQ(log.count(QStringLiteral("***")), 4);
  // The mobile number is not treated as a credential and stays readable.
  EXPECT_TRUE(log.contains(QStringLiteral("09120000000")));
}

TEST_F(LoggerManagerTest, InstanceIsTheSinkOfTheSharedLibraryLog) {
  LogChannels switches;
  switches.networkInfo = false;
  // InstallWireSink is not called here: registering the instance has to be enough to route
  // wire::Log to it. The test never deletes the logger itself; DestroyInstance ends it.
  LoggerManager::Register(new LoggerManager(Settings(switches)));
  wire::Log(LogLevel::NetworkWarning, "VoiceClient:: Join:: relay slow");
  wire::Log(LogLevel::NetworkInfo, "VoiceClient:: Join:: switched off");
  LoggerManager::DestroyInstance();
  wire::Log(LogLevel::Error, "after the logger is gone");  // dropped, and no crash

  const QString log = Log();
  // A line from wire::Log has no "Json: " part, unlike one written by LogNetworkWarning, and the
  // channel switches apply to it as well.
  EXPECT_TRUE(log.contains(QStringLiteral("[NET WARNING] VoiceClient:: Join:: relay slow\n")));
  EXPECT_FALSE(log.contains(QStringLiteral("switched off")));
  EXPECT_FALSE(log.contains(QStringLiteral("gone")));
}

TEST_F(LoggerManagerTest, FileStaysWithinItsBoundAndRotates) {
  LoggerSettings s = Settings();
  s.maxFileBytes = 2048;
  s.keptFiles = 2;
  {
    LoggerManager logger(s);
    // Padding to four digits gives each number the fixed width that the expression below matches.
    for (int i = 0; i < 500; ++i) logger.LogInfo(QStringLiteral("line %1").arg(i, 4, 10, QLatin1Char('0')));
  }
  // Oldest first: a higher suffix means an older file, so joining them in this order gives the
  // lines in the order they were logged.
  const QString rotated[] = {LogPath() + QStringLiteral(".2"), LogPath() + QStringLiteral(".1"), LogPath()};
  QString all;
  for (const QString& path : rotated) {
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    EXPECT_LE(QFileInfo(path).size(), 2048);
    all += ReadText(path);
  }
  EXPECT_FALSE(QFile::exists(LogPath() + QStringLiteral(".3")));
  // The kept files hold the newest lines, whole and in order, ending with the last one.
  QRegularExpression line(QStringLiteral(R"(\[INFO\] line (\d{4})\n)"));
  // -1 means no line seen yet. The first number is unknown, because it depends on how many old
  // lines were dropped.
  int previous = -1;
  int count = 0;
  for (auto it = line.globalMatch(all); it.hasNext(); ++count) {
    const int n = it.next().captured(1).toInt();
    if (previous >= 0) {
      EXPECT_EQ(n, previous + 1);
    }
    previous = n;
  }
  EXPECT_EQ(previous, 499);
  // If the line breaks outnumber the matches, some entry was split or damaged at a file boundary.
  EXPECT_EQ(all.count(QLatin1Char('\n')), count);

  // One entry larger than the bound is cut to fit.
  {
    LoggerManager logger(s);
    logger.LogNetworkInfo(QStringLiteral("big"), QString(10'000, QLatin1Char('j')));
  }
  EXPECT_LE(QFileInfo(LogPath()).size(), 2048);
  // The marker counts towards the bound too: the cut entry with its ending still fits into 2048
  // bytes.
  EXPECT_TRUE(Log().endsWith(QStringLiteral(" [cut]\n")));
}

TEST_F(LoggerManagerTest, LinesFromManyThreadsStayWholeAndInOrder) {
  constexpr int kThreads = 8;
  constexpr int kLines = 1000;
  LoggerSettings s = Settings();
  // Large enough that 8,000 short lines never cause a rotation, so all of them can be read from
  // one file.
  s.maxFileBytes = 64 * 1024 * 1024;
  {
    LoggerManager logger(s);
    logger.InstallWireSink();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&logger, t] {
        const QString pad(40, QLatin1Char('a' + t));
        for (int i = 0; i < kLines; ++i) {
          const QString text = QStringLiteral("t%1 n%2 %3").arg(t).arg(i).arg(pad);
          // Odd lines go straight to the logger and even ones through wire::Log, so the order
          // within a thread must hold across both routes.
          if (i % 2)
            logger.LogInfo(text);
          else
            wire::Log(LogLevel::Info, text.toStdString());
        }
      });
    }
    for (auto& th : threads) th.join();
  }
  // The file ends with a line break, which would otherwise add an empty last element and spoil the
  // count.
  const QStringList lines = Log().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), kThreads * kLines);
  // One letter plus 39 repeats of it is the 40-character padding, so a line mixed from two threads
  // does not match. The single \d and [a-h] fit eight threads; raising kThreads means changing
  // both.
  QRegularExpression form(QStringLiteral(R"(^\S+ \[INFO\] t(\d) n(\d+) ([a-h])\3{39}$)"));
  // Holds the number expected next from each thread. Threads may interleave freely, but the lines
  // of any one thread must count up without a gap.
  std::vector<int> next(kThreads, 0);
  for (const QString& l : lines) {
    const QRegularExpressionMatch m = form.match(l);
    ASSERT_TRUE(m.hasMatch()) << l.toStdString();
    const int t = m.captured(1).toInt();
    ASSERT_EQ(m.captured(3)[0].toLatin1(), 'a' + t);
    EXPECT_EQ(m.captured(2).toInt(), next[t]++);
  }
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kLines);
}

TEST_F(LoggerManagerTest, UnwritableLogFolderDoesNotStopLogging) {
  QFile blocker(dir_.path() + QStringLiteral("/logs"));  // a file where the folder should be
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  LoggerManager logger(Settings());
  logger.LogError(QStringLiteral("still fine"));
  logger.LogError(QStringLiteral("still fine 2"));
  // The path cannot exist, since its parent is a plain file. What the test really shows is that
  // both calls return normally.
  EXPECT_FALSE(QFile::exists(LogPath()));
}

TEST(LogChannelsTest, ReadsTheSwitchesOfTheBuildConfiguration) {
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/build.json");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Only three switches are given, and one of them has the wrong type; the switches left out must
  // stay on.
  f.write(R"({"logChannels": {"networkInfo": false, "warning": false, "error": "yes"}})");
  f.close();
  QString error;
  const LogChannels c = LogChannels::FromBuildConfig(path, &error);
  EXPECT_TRUE(error.isEmpty());
  EXPECT_TRUE(c.info);
  EXPECT_FALSE(c.warning);
  EXPECT_TRUE(c.error);  // not a bool: left on
  EXPECT_FALSE(c.networkInfo);
  EXPECT_TRUE(c.networkWarning && c.networkError);

  const LogChannels missing = LogChannels::FromBuildConfig(dir.path() + QStringLiteral("/none.json"), &error);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(missing.info && missing.networkInfo);

  // The shipped configuration reads without error.
  const QString shipped = QStringLiteral(DANA_ASSETS_DIR "/config/build.json");
  // error still holds the text from the missing file, so the check below passes only if a
  // successful read clears it.
  LogChannels::FromBuildConfig(shipped, &error);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

TEST(SystemInfoTest, ReportHasOneLabelledLinePerItemInOrder) {
  const QStringList lines = GetSystemInfo().split(QLatin1Char('\n'));
  const char* labels[] = {"Client Version: ",   "Device Model: ",      "Device Name: ",         "Device ID: ",
                          "Operating System: ", "Graphic Name: ",      "Graphic Memory Size: ", "Processor: ",
                          "Processor Count: ",  "System Memory Size: "};
  // Stops the test on a wrong count, because the code below indexes the list up to 9.
  ASSERT_EQ(lines.size(), 10);
  for (int i = 0; i < 10; ++i)
    EXPECT_TRUE(lines[i].startsWith(QLatin1String(labels[i]))) << lines[i].toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("Client Version: ") + ApplicationVersion());
  // "Processor Count: " is 17 characters long, so mid(17) leaves just the number.
  EXPECT_GT(lines[8].mid(17).toInt(), 0);

  // An empty description still gives every line its place, with Unknown for the memory size.
  const QStringList unknown = FormatSystemInfo({}).split(QLatin1Char('\n'));
  EXPECT_EQ(unknown[6], QStringLiteral("Graphic Memory Size: Unknown"));
}

}  // namespace
}  // namespace dana::app
