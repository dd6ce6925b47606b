/*
 * Turns calls about one player into the state the layout draws. Setup fills the entry from a
 * PlayerModel and leaves it hidden until Show; later calls change the turn look, the marks and the
 * reactions. Leaving the game freezes the connection mark, so SetLeftGame and SetConnection depend
 * on their order.
 */
#include "match/PlayerItem.h"

namespace dana::match {

void PlayerItem::Setup(const PlayerModel& player, bool isLocal, int seat, int indexInSeat) {
  Set(UserId_, player.Id);
  setupScale_ = 1;
  Set(avatarId_, QString::fromStdString(player.Avatar));
  Set(DisplayName_, QString::fromStdString(player.DisplayName));
  Set(isLocal_, isLocal);
  Set(seat_, seat);
  Set(indexInSeat_, indexInSeat);
  Set(TeamNumber_, player.TeamNumber);
  Set(glow_, false);
  // Must come before SetConnection: for a player who has left, that call then returns early and
  // noConnection_ keeps its value.
  SetLeftGame(player.HasLeftTheGame);
  SetConnection(player.IsConnected);
  SetTeam(player.TeamNumber);
  Hide();
  Set(speaking_, false);
  SetAsNotMute();
  Set(likeShown_, false);
  Set(dislikeShown_, false);
}

void PlayerItem::Show(double) {
  Set(shown_, true);
}
void PlayerItem::Hide() {
  Set(shown_, false);
}

void PlayerItem::HidePlayerInfo() {
  Set(infoShown_, false);
  // The gift button shrinks with the info; it grows back after the avatar.
}

void PlayerItem::ShowPlayerInfo() {
  Set(infoShown_, true);
}

void PlayerItem::SetTeam(int team) {
  // A number outside 1 to 4 changes neither the colour nor the glow.
  if (team < 1 || team > 4) return;
  Set(TeamColor_, team);
  Set(glow_, false);
}

void PlayerItem::SetPivot(PlayerPosition position) {
  Set(Position_, position);
}

void PlayerItem::Hightlight(bool withGlow) {
  Set(glow_, withGlow);
  Set(lit_, true);
  // Stored ahead of the target, so a layout reacting to the new target already reads the new
  // duration.
  Set(scaleDuration_, kHighlightDuration);
  Set(targetScale_, setupScale_ * (withGlow ? kHighlightSizeMultiplier : kTurnSizeMultiplier));
}

void PlayerItem::DeHighlight() {
  // Re-applying the current colour, when it is 1 to 4, is what switches the glow off.
  SetTeam(TeamColor_);
  Set(lit_, false);
  Set(scaleDuration_, kDehighlightDuration);
  Set(targetScale_, setupScale_);
}

void PlayerItem::SetConnection(bool connected) {
  if (leftGame_) return;  // a player who has left keeps the mark as it was
  Set(noConnection_, !connected);
}

void PlayerItem::SetLeftGame(bool left) {
  Set(leftGame_, left);  // from now on the connection mark stays as it was
}

void PlayerItem::Like() {
  Set(dislikeShown_, false);
  Set(likeShown_, true);
  // Counts a repeated like as well, when likeShown_ was already true; the increment bypasses Set,
  // hence the explicit emit.
  ++reactionSerial_;
  emit changed();
}

void PlayerItem::Dislike() {
  Set(likeShown_, false);
  Set(dislikeShown_, true);
  ++reactionSerial_;
  emit changed();
}

void PlayerItem::OpenUserOptions() {
  if (isLocal_) return;
  OnOpenUserOptions(this);
}

}  // namespace dana::match
