/*
 * Holds a text that can be set directly or read from a UTF-8 file or resource. Loading runs inside
 * setSource(), and any failure logs a warning and leaves the previous text in place.
 */
#include "ui/TextSO.h"

#include <QFile>
#include <QStringDecoder>

#include "wire/Log.h"

namespace dana::ui {
namespace {

void Warn(const QString& path, const char* what) {
  wire::Log(wire::LogLevel::Warning, "TextSO:: Load:: " + path.toStdString() + ": " + what);
}

}  // namespace

TextSO::TextSO(QObject* parent) : QObject(parent) {}

void TextSO::SetText(const QString& text) {
  if (text_ == text) return;
  text_ = text;
  emit textChanged();
}

void TextSO::setSource(const QUrl& source) {
  if (source_ == source) return;
  source_ = source;
  // Sent before reading, so listeners may still see the old text here; textChanged follows if the
  // text differs.
  emit sourceChanged();
  if (source.isEmpty()) return;
  QString path;
  if (source.isLocalFile()) {
    path = source.toLocalFile();
  } else if (source.scheme() == QLatin1String("qrc")) {
    // QFile opens resources by a colon path: qrc:/a.txt becomes :/a.txt.
    path = QLatin1Char(':') + source.path();
  } else if (source.isRelative() && source.scheme().isEmpty()) {
    path = source.path();
  } else {
    Warn(source.toString(), "only local files and resources are read");
    return;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Warn(path, "cannot be opened");
    return;
  }
  // Checked before readAll(), so an oversized file is not pulled into memory.
  if (file.size() > kMaxBytes) {
    Warn(path, "is too large");
    return;
  }
  const QByteArray bytes = file.readAll();
  QStringDecoder decoder(QStringDecoder::Utf8);
  // Decoding happens in this conversion to QString, so hasError() must be asked afterwards.
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) {
    Warn(path, "is not UTF-8 text");
    return;
  }
  // A leading byte order mark is not part of the text.
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  SetText(text);
}

}  // namespace dana::ui
