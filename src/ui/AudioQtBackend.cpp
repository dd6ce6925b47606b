/*
 * Plays each clip through a voice object that wraps one Qt player. CreateVoice refuses clips that
 * are empty, not found or known to fail, then picks an EffectVoice for names ending in .wav and a
 * StreamVoice for the rest. Both voices learn from queued Qt signals that playback has ended, and
 * then call the owner's onFinished. The backend and its voices share one State with the idle
 * effects, the failed clips and the record of warnings already given; the voices hold it weakly.
 */
#include "ui/AudioQtBackend.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include "wire/Log.h"

namespace dana::ui {
namespace {

// Limit on the effects parked for one clip. If six voices of the same clip end together, four
// effects are kept and two are deleted.
constexpr std::size_t kIdleEffectsPerClip = 4;

QUrl ClipUrl(const QString& clip) {
  if (clip.startsWith(QLatin1String(":/"))) return QUrl(QLatin1String("qrc") + clip);
  return QUrl::fromLocalFile(clip);
}

bool IsWave(const QString& clip) {
  return clip.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive);
}

void Warn(const QString& line) {
  wire::Log(wire::LogLevel::Warning, line.toStdString());
}

// A WAV clip on a QSoundEffect, handed back to the idle pool of its clip when done.
class EffectVoice : public IAudioVoice {
 public:
  // Takes ownership of `effect`, whether new or from the pool; the destructor parks or deletes it.
  EffectVoice(std::weak_ptr<QtAudioBackend::State> state, QString clip, QSoundEffect* effect, bool loop,
              std::function<void()> onFinished)
      : state_(std::move(state)),
        clip_(std::move(clip)),
        effect_(effect),
        onFinished_(std::move(onFinished)) {
    // Set in both cases, because a pooled effect still has the loop count of its previous voice.
    effect_->setLoopCount(loop ? QSoundEffect::Infinite : 1);
    // Queued, so the owner may destroy this voice from its callback; the token stops calls
    // that were already on their way when the voice went.
    std::weak_ptr<int> alive = alive_;
    QObject::connect(
        effect_, &QSoundEffect::playingChanged, effect_,
        [this, alive] {
          if (alive.expired()) return;
          // The signal also fires when playback starts, so the state is read at delivery: only a
          // started effect that is neither playing nor loading has ended.
          if (started_ && effect_ && !effect_->isPlaying() && effect_->status() != QSoundEffect::Loading)
            Finish();
        },
        Qt::QueuedConnection);
    QObject::connect(
        effect_, &QSoundEffect::statusChanged, effect_,
        [this, alive] {
          if (alive.expired()) return;
          if (effect_ && effect_->status() == QSoundEffect::Error) {
            if (auto s = state_.lock()) {
              s->failedClips.insert(clip_);
              s->WarnPlayback(clip_, QStringLiteral("the clip could not be decoded or played"));
            }
            // Set before Finish(), whose callback may destroy this voice: the destructor must see
            // the flag to keep the broken effect out of the pool.
            failed_ = true;
            if (started_) Finish();
          }
        },
        Qt::QueuedConnection);
  }

  ~EffectVoice() override {
    if (!effect_) return;
    // A parked effect outlives this voice, so the handlers that capture `this` must not stay
    // connected to it.
    QObject::disconnect(effect_, nullptr, effect_, nullptr);
    effect_->stop();
    auto state = state_.lock();
    if (state && !failed_) {
      auto& idle = state->idleEffects[clip_];
      if (idle.size() < kIdleEffectsPerClip) {
        // A reused effect comes back with volume 0 and the constructor does not raise it, so
        // SetVolume must be called before it can be heard.
        effect_->setVolume(0);
        idle.push_back(effect_);
        return;
      }
    }
    // The destructor can run inside a handler that has this effect as its receiver, so the effect
    // is deleted later from the event loop.
    effect_->deleteLater();
  }

  void SetVolume(float level) override {
    if (effect_) effect_->setVolume(level);
  }
  void Play() override {
    if (!effect_ || failed_) return;
    started_ = true;
    effect_->play();  // a clip still loading starts once it is loaded
  }
  void Stop() override {
    // Cleared first, so the change that stop() triggers is not taken for the natural end of the
    // clip.
    started_ = false;
    if (effect_) effect_->stop();
  }
  bool IsPlaying() const override {
    // Loading counts as playing, otherwise a voice started before its clip is ready would look
    // finished.
    return effect_ && started_ && (effect_->isPlaying() || effect_->status() == QSoundEffect::Loading);
  }

 private:
  void Finish() {
    // Cleared before the callback, so an error followed by a change of playing state reports the
    // end once.
    started_ = false;
    if (onFinished_) onFinished_();  // may destroy *this: nothing after this line
  }

  std::weak_ptr<QtAudioBackend::State> state_;
  QString clip_;
  QPointer<QSoundEffect> effect_;
  std::function<void()> onFinished_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool started_ = false;
  bool failed_ = false;
};

// Any other clip (Ogg Vorbis) on a media player.
class StreamVoice : public IAudioVoice {
 public:
  StreamVoice(std::weak_ptr<QtAudioBackend::State> state, const QString& clip, bool loop,
              std::function<void()> onFinished)
      : holder_(new QObject), onFinished_(std::move(onFinished)), loop_(loop) {
    // Player and output are children of holder_, so deleting the holder frees both.
    player_ = new QMediaPlayer(holder_);
    output_ = new QAudioOutput(holder_);
    player_->setAudioOutput(output_);
    // Qt 6.4's FFmpeg media backend ignores setLoops: a looping clip is restarted by hand.
    player_->setLoops(1);
    player_->setSource(ClipUrl(clip));
    std::weak_ptr<int> alive = alive_;  // see EffectVoice
    QObject::connect(
        player_, &QMediaPlayer::mediaStatusChanged, holder_,
        [this, alive](QMediaPlayer::MediaStatus status) {
          if (alive.expired()) return;
          // After Stop() a late end-of-media must neither restart a loop nor report an end.
          if (status != QMediaPlayer::EndOfMedia || !started_) return;
          if (loop_) {
            player_->setPosition(0);
            player_->play();
          } else {
            Finish();
          }
        },
        Qt::QueuedConnection);
    QObject::connect(
        player_, &QMediaPlayer::errorOccurred, holder_,
        [this, alive, state, clip](QMediaPlayer::Error error, const QString& why) {
          if (alive.expired()) return;
          if (auto s = state.lock()) {
            // Only a format error bars the clip from later use; after other errors CreateVoice may
            // try it again.
            if (error == QMediaPlayer::FormatError) s->failedClips.insert(clip);
            s->WarnPlayback(clip, why);
          }
          if (started_) Finish();
        },
        Qt::QueuedConnection);
  }

  ~StreamVoice() override {
    QObject::disconnect(player_, nullptr, holder_, nullptr);
    player_->stop();
    holder_->deleteLater();  // may be inside one of its own signals
  }

  void SetVolume(float level) override { output_->setVolume(level); }
  void Play() override {
    started_ = true;
    player_->play();
  }
  void Stop() override {
    started_ = false;
    player_->stop();
  }
  bool IsPlaying() const override {
    return started_ && player_->playbackState() == QMediaPlayer::PlayingState;
  }

 private:
  void Finish() {
    started_ = false;
    if (onFinished_) onFinished_();  // may destroy *this: nothing after this line
  }

  QObject* holder_;
  QMediaPlayer* player_;
  QAudioOutput* output_;
  std::function<void()> onFinished_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool loop_;
  bool started_ = false;
};

}  // namespace

void QtAudioBackend::State::WarnPlayback(const QString& clip, const QString& why) {
  if (warnedPlayback) return;
  warnedPlayback = true;
  Warn(QStringLiteral(
           "AudioManager:: Play:: Sound playback failed for %1 (%2); further playback failures are not "
           "logged.")
           .arg(clip, why));
}

// Frees only the parked effects. One still in use belongs to its voice, which can no longer lock
// the state and so deletes the effect itself.
QtAudioBackend::State::~State() {
  for (auto& effects : idleEffects) {
    for (QSoundEffect* effect : effects) delete effect;
  }
}

QtAudioBackend::QtAudioBackend() : state_(std::make_shared<State>()) {}

QtAudioBackend::~QtAudioBackend() = default;

// Looks for the file on each call, so a clip that appears later can play even after its warning. A
// clip in failedClips is refused without another message.
bool QtAudioBackend::CheckClip(const QString& clip) {
  if (clip.isEmpty() || state_->failedClips.contains(clip)) return false;
  if (QFileInfo::exists(clip)) return true;
  if (!state_->warnedClips.contains(clip)) {
    state_->warnedClips.insert(clip);
    Warn(QStringLiteral("AudioManager:: Play:: Sound clip %1 not found; it stays silent.").arg(clip));
  }
  return false;
}

// Hands ownership to the caller. A pooled effect needs no setSource, because the pool is keyed by
// the clip it was loaded with.
QSoundEffect* QtAudioBackend::TakeEffect(const QString& clip) {
  auto it = state_->idleEffects.find(clip);
  if (it != state_->idleEffects.end() && !it->empty()) {
    QSoundEffect* effect = it->back();
    it->pop_back();
    return effect;
  }
  auto* effect = new QSoundEffect;
  effect->setSource(ClipUrl(clip));
  return effect;
}

std::unique_ptr<IAudioVoice> QtAudioBackend::CreateVoice(const QString& clip, bool loop,
                                                         std::function<void()> onFinished) {
  if (!CheckClip(clip)) return nullptr;
  if (IsWave(clip)) {
    QSoundEffect* effect = TakeEffect(clip);
    // A preloaded effect has no handlers while it waits in the pool, so an error from that time is
    // noticed only here.
    if (effect->status() == QSoundEffect::Error) {  // a preloaded clip that turned out unplayable
      state_->failedClips.insert(clip);
      state_->WarnPlayback(clip, QStringLiteral("the clip could not be decoded"));
      delete effect;
      return nullptr;
    }
    return std::make_unique<EffectVoice>(state_, clip, effect, loop, std::move(onFinished));
  }
  return std::make_unique<StreamVoice>(state_, clip, loop, std::move(onFinished));
}

void QtAudioBackend::Preload(const QString& clip) {
  if (!IsWave(clip) || !CheckClip(clip)) return;
  auto& idle = state_->idleEffects[clip];
  // One waiting effect is enough; further voices that play at the same time get new ones from
  // TakeEffect.
  if (!idle.empty()) return;
  auto* effect = new QSoundEffect;
  effect->setSource(ClipUrl(clip));
  idle.push_back(effect);
}

}  // namespace dana::ui
