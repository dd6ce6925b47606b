#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace dana::app {

// A size-bounded log file with numbered rotations: "dana.log" is written until the next
// entry would take it past `maxBytes`; then "dana.log.1" becomes "dana.log.2" and so on,
// the oldest beyond `keptFiles` is removed, "dana.log" becomes "dana.log.1" and a new one
// starts. On disk there are at most 1 + keptFiles files, none larger than maxBytes (an entry
// larger than that is cut to fit). Not thread-safe: the owner serialises calls.
class LogFile {
 public:
  LogFile(QString path, qint64 maxBytes, int keptFiles);

  // Appends one whole entry; false when the file cannot be written.
  bool Append(const QByteArray& entry);

  const QString& Path() const { return path_; }
  // The path of rotation `n` (1 = the most recent one).
  QString RotationPath(int n) const;
  // The text of the last failure (empty when none).
  const QString& LastError() const { return error_; }

 private:
  bool Open();
  void Rotate();

  QString path_;
  qint64 maxBytes_;
  int keptFiles_;
  QFile file_;
  qint64 size_ = 0;
  QString error_;
};

}  // namespace dana::app
