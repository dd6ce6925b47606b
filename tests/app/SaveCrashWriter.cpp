// Helper of SaveManagerTest: rewrites the save file and a token as fast as it can until it
// is killed. Each document holds "blob" = "<n>:" + padding + ":<n>" and the token "tok-<n>".
#include <QCoreApplication>
#include <cstdio>
#include <memory>

#include "app/SaveManager.h"
#include "app/SealedFileSecretStore.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) return 2;
  const QString dir = QString::fromLocal8Bit(argv[1]);
  dana::app::SaveManager save(dir, std::make_unique<dana::app::SealedFileSecretStore>(dir));
  save.Set(QStringLiteral("stable"), QStringLiteral("kept"));
  const QString padding(200'000, QLatin1Char('x'));
  for (qint64 n = 1;; ++n) {
    const QString tag = QString::number(n);
    save.Set(QStringLiteral("blob"), tag + QLatin1Char(':') + padding + QLatin1Char(':') + tag);
    save.Set(QString::fromLatin1(dana::app::SaveManager::kAccessTokenKey), QStringLiteral("tok-") + tag);
    if (n == 1) {
      std::puts("ready");
      std::fflush(stdout);
    }
  }
}
