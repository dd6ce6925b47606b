#pragma once

#include <QString>

namespace dana::ui {

// One configured sound: a clip and its own level.
struct SFX {
  // File path of the clip (or a ":/" resource); empty when the sound has no clip.
  QString Clip;
  // The clip's own level, 0..1, relative to the channel it plays on.
  float Volume = 1.0f;

  bool HasClip() const { return !Clip.isEmpty(); }
};

// Turns what a layout names into the clip path the players take: "" stays "" (no clip),
// "file:" URLs become local paths, "qrc:" URLs and ":/" resources stay resources, absolute
// paths stay as they are, and anything else is a path inside the assets folder
// ("sounds/clickSFX.wav").
QString ResolveClip(const QString& clipOrUrl);

// Clamps a level into 0..1; NaN gives `fallback`.
float ClampLevel(float level, float fallback = 1.0f);

}  // namespace dana::ui
