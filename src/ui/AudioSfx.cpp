/*
 * Turns the configured name and level of a sound into values the players can use.
 */
#include "ui/AudioSfx.h"

#include <QDir>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "engine/Assets.h"

namespace dana::ui {

QString ResolveClip(const QString& clipOrUrl) {
  const QString clip = clipOrUrl.trimmed();
  if (clip.isEmpty()) return {};
  if (clip.startsWith(QLatin1String(":/"))) return clip;
  // "qrc:/sounds/a.wav" has the path "/sounds/a.wav" and so becomes ":/sounds/a.wav".
  if (clip.startsWith(QLatin1String("qrc:"), Qt::CaseInsensitive))
    return QLatin1Char(':') + QUrl(clip).path();
  if (clip.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) return QUrl(clip).toLocalFile();
  if (QDir::isAbsolutePath(clip)) return QDir::cleanPath(clip);
  return QDir::cleanPath(engine::AssetPath(clip));
}

float ClampLevel(float level, float fallback) {
  // Tested first, because both comparisons in std::clamp are false for NaN and would let it
  // through.
  if (std::isnan(level)) return fallback;
  return std::clamp(level, 0.0f, 1.0f);
}

}  // namespace dana::ui
