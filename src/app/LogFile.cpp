/*
 * Appends entries to a log file whose size is bounded, moving full files to numbered names. Append
 * cuts an oversized entry, opens the file when needed, rotates if the entry would pass the bound,
 * then writes and flushes. The running `size_` decides when to rotate; Open sets it from the file
 * on disk, so entries from an earlier run count too.
 */
#include "app/LogFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace dana::app {
namespace {

constexpr char kCutMarker[] = " [cut]\n";

// Cuts `entry` to at most `limit` bytes on a UTF-8 character boundary, marking the cut.
QByteArray CutToFit(const QByteArray& entry, qint64 limit) {
  const qint64 marker = sizeof(kCutMarker) - 1;
  // entry[keep] is the first byte dropped; while it is a UTF-8 continuation byte the cut moves
  // back. With a limit of 64 and the 7-byte marker, keep starts at 57; if byte 57 is the second of
  // a two-byte character, the cut falls at 56.
  qint64 keep = std::max<qint64>(0, limit - marker);
  while (keep > 0 && (static_cast<unsigned char>(entry[keep]) & 0xC0) == 0x80) --keep;
  return entry.left(keep) + QByteArray(kCutMarker).left(limit - keep);
}

}  // namespace

// The floor of 64 bytes leaves room for the cut marker, and a negative file count becomes 0, which
// means full files are deleted.
LogFile::LogFile(QString path, qint64 maxBytes, int keptFiles)
    : path_(std::move(path)), maxBytes_(std::max<qint64>(maxBytes, 64)), keptFiles_(std::max(keptFiles, 0)) {}

QString LogFile::RotationPath(int n) const {
  return path_ + QLatin1Char('.') + QString::number(n);
}

bool LogFile::Open() {
  if (file_.isOpen()) return true;
  QDir().mkpath(QFileInfo(path_).absolutePath());
  file_.setFileName(path_);
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Append)) {
    error_ = file_.errorString();
    return false;
  }
  file_.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  size_ = file_.size();
  return true;
}

void LogFile::Rotate() {
  file_.close();
  if (keptFiles_ == 0) {
    QFile::remove(path_);
  } else {
    // QFile::rename does not overwrite, so the oldest goes first and the rest shift from the
    // highest number down. With 3 kept: .3 is removed, .2 becomes .3, .1 becomes .2, and the
    // current file becomes .1.
    QFile::remove(RotationPath(keptFiles_));
    for (int n = keptFiles_ - 1; n >= 1; --n) QFile::rename(RotationPath(n), RotationPath(n + 1));
    QFile::rename(path_, RotationPath(1));
  }
  size_ = 0;
}

bool LogFile::Append(const QByteArray& entry) {
  const QByteArray& fitted = entry.size() > maxBytes_ ? CutToFit(entry, maxBytes_) : entry;
  if (!Open()) return false;
  // An empty file is not rotated. With a bound of 100 and 80 bytes written, an entry of 20 still
  // fits and one of 21 rotates first.
  if (size_ > 0 && size_ + fitted.size() > maxBytes_) {
    Rotate();
    if (!Open()) return false;
  }
  const qint64 written = file_.write(fitted);
  if (written != fitted.size() || !file_.flush()) {
    error_ = file_.errorString();
    // Whatever part made it to disk counts towards the bound.
    size_ = file_.size();
    return false;
  }
  size_ += written;
  error_.clear();
  return true;
}

}  // namespace dana::app
