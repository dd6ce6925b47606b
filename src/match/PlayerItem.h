/*
 * Keeps the state of one player entry and exposes it to QML as read-only properties that share the
 * changed signal. Writes come from C++ through the setters, or from QML through the two mute
 * calls, and go through the inherited Set except where a method emits changed itself. Requests
 * travel the other way: the options and gift calls raise events that carry the item, so a
 * subscriber can tell which player was meant.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <cstdint>

#include "engine/Event.h"
#include "match/BoardItem.h"
#include "match/PlayerModel.h"
#include "match/SeatRules.h"

namespace dana::match {

// One player's entry on a seat: avatar, name, team frame, marks, reactions and the turn look.
// The layout binds to these properties; scale changes are animated over `scaleDuration`.
class PlayerItem : public BoardItem {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(qint64 userId READ UserId NOTIFY changed)
  Q_PROPERTY(QString displayName READ DisplayName NOTIFY changed)
  Q_PROPERTY(QString avatarId READ AvatarId NOTIFY changed)
  Q_PROPERTY(int teamNumber READ TeamNumber NOTIFY changed)
  Q_PROPERTY(int teamColor READ TeamColorNumber NOTIFY changed)
  Q_PROPERTY(int seat READ Seat NOTIFY changed)
  Q_PROPERTY(int indexInSeat READ IndexInSeat NOTIFY changed)
  Q_PROPERTY(int position READ PositionNumber NOTIFY changed)
  Q_PROPERTY(bool isLocal READ IsLocal NOTIFY changed)
  Q_PROPERTY(bool shown READ IsShown NOTIFY changed)
  Q_PROPERTY(bool infoShown READ InfoShown NOTIFY changed)
  Q_PROPERTY(bool giftShown READ GiftShown NOTIFY changed)
  Q_PROPERTY(bool leftGame READ LeftGame NOTIFY changed)
  Q_PROPERTY(bool noConnection READ NoConnection NOTIFY changed)
  Q_PROPERTY(bool likeShown READ LikeShown NOTIFY changed)
  Q_PROPERTY(bool dislikeShown READ DislikeShown NOTIFY changed)
  Q_PROPERTY(int reactionSerial READ ReactionSerial NOTIFY changed)
  Q_PROPERTY(bool reactionsOnLeft READ ReactionsOnLeft NOTIFY changed)
  Q_PROPERTY(bool glow READ Glow NOTIFY changed)
  Q_PROPERTY(bool lit READ Lit NOTIFY changed)
  Q_PROPERTY(double targetScale READ TargetScale NOTIFY changed)
  Q_PROPERTY(double scaleDuration READ ScaleDuration NOTIFY changed)
  Q_PROPERTY(bool isMute READ IsMute NOTIFY changed)
  Q_PROPERTY(bool speaking READ Speaking NOTIFY changed)

 public:
  // Used when Hightlight is called with the glow; kTurnSizeMultiplier applies without it. Both are
  // 1.1 here, so a resting scale of 1 gives a target of 1.1 either way.
  static constexpr double kHighlightSizeMultiplier = 1.1;
  static constexpr double kTurnSizeMultiplier = 1.1;
  static constexpr double kHighlightDuration = 1.0;
  static constexpr double kDehighlightDuration = 1.0;

  explicit PlayerItem(QObject* parent = nullptr) : BoardItem(parent) {}

  // Leaves the position, the info, gift and reaction-side flags, lit_, the target scale and the
  // reaction counter as they were; these have their own calls.
  void Setup(const PlayerModel& player, bool isLocal, int seat, int indexInSeat);
  // The delay is ignored: the entry is marked as shown at once.
  void Show(double delay = 0);
  void Hide();
  void HidePlayerInfo();
  void ShowPlayerInfo();
  // Sets the frame colour and drops the glow; the number returned by TeamNumber() stays as Setup
  // stored it.
  void SetTeam(int team);
  void SetPivot(PlayerPosition position);
  void MoveReactionsToLeft() { Set(reactionsOnLeft_, true); }
  void MoveReactionsToRight() { Set(reactionsOnLeft_, false); }
  void Hightlight(bool withGlow);
  // Returns to the resting scale over kDehighlightDuration.
  void DeHighlight();
  void SetConnection(bool connected);
  // Call it before SetConnection when both values arrive together, because a true value here
  // blocks later changes of the connection mark.
  void SetLeftGame(bool left);
  void Like();
  void Dislike();
  // Independent of infoShown_: hiding the info does not change this flag.
  void SetGiftStatus(bool active) { Set(giftShown_, active); }
  Q_INVOKABLE void SetAsMute() { Set(IsMute_, true); }
  Q_INVOKABLE void SetAsNotMute() { Set(IsMute_, false); }
  // Nothing for the signed-in user's own entry; the options popup belongs to the profiles.
  Q_INVOKABLE void OpenUserOptions();
  // The gift button: raises OpenGiftingOptions (nothing is subscribed yet).
  Q_INVOKABLE void PressGift() { OpenGiftingOptions(this); }

  engine::Event<PlayerItem*> OpenGiftingOptions;
  // Raised by OpenUserOptions for entries other than the local player's, with this item as the
  // argument.
  engine::Event<PlayerItem*> OnOpenUserOptions;

  std::int64_t UserId() const { return UserId_; }
  QString DisplayName() const { return DisplayName_; }
  QString AvatarId() const { return avatarId_; }
  int TeamNumber() const { return TeamNumber_; }
  int TeamColorNumber() const { return TeamColor_; }
  int Seat() const { return seat_; }
  int IndexInSeat() const { return indexInSeat_; }
  PlayerPosition Position() const { return Position_; }
  // The enum as a plain int for QML: Bottom 0, Top 1, Left 2, Right 3.
  int PositionNumber() const { return static_cast<int>(Position_); }
  bool IsLocal() const { return isLocal_; }
  bool IsShown() const { return shown_; }
  bool InfoShown() const { return infoShown_; }
  bool GiftShown() const { return giftShown_; }
  bool LeftGame() const { return leftGame_; }
  bool NoConnection() const { return noConnection_; }
  bool LikeShown() const { return likeShown_; }
  bool DislikeShown() const { return dislikeShown_; }
  int ReactionSerial() const { return reactionSerial_; }
  bool ReactionsOnLeft() const { return reactionsOnLeft_; }
  bool Glow() const { return glow_; }
  bool Lit() const { return lit_; }
  double TargetScale() const { return targetScale_; }
  double ScaleDuration() const { return scaleDuration_; }
  bool IsMute() const { return IsMute_; }
  bool Speaking() const { return speaking_; }

 private:
  std::int64_t UserId_ = 0;
  QString DisplayName_, avatarId_;
  // The number as the model gave it, without a range check.
  int TeamNumber_ = 0;
  // 0 until SetTeam accepts a number from 1 to 4; after that it stays in this range.
  int TeamColor_ = 0;
  int seat_ = 0, indexInSeat_ = 0;
  PlayerPosition Position_ = PlayerPosition::Bottom;
  bool isLocal_ = false;
  bool shown_ = false, infoShown_ = true, giftShown_ = false;
  bool leftGame_ = false, noConnection_ = false;
  // Like and Dislike each clear the other flag, so at most one is true.
  bool likeShown_ = false, dislikeShown_ = false;
  // Grows by one per reaction and is not reset by Setup, so a binding can notice two equal
  // reactions in a row.
  int reactionSerial_ = 0;
  bool reactionsOnLeft_ = false;
  bool glow_ = false, lit_ = false;
  // setupScale_ is the resting scale that the highlight multiplies. The duration is 0 until the
  // first highlight or de-highlight.
  double setupScale_ = 1, targetScale_ = 1, scaleDuration_ = 0;
  bool IsMute_ = false, speaking_ = false;
};

}  // namespace dana::match
