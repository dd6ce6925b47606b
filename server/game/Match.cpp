/*
 * Runs one match as a state machine: turn direction, team turn start, categories, selected
 * category, question, answer result, then the next team, until the last cycle ends in Finish.
 * Nothing here waits or sends. Methods take the current time and queue events and timer requests,
 * which the caller collects with TakeEvents and TakeTimers and hands back through OnTimer when
 * due. Queued timers are never cancelled; tokens tell live ones from outdated ones. People's and
 * bots' marks go through the same checks, and an agreed side ends its phase early. No lock is
 * taken, so calls on one match must not overlap.
 */
#include "game/Match.h"

#include <algorithm>
#include <chrono>

#include "core/TimeFormat.h"
#include "game/GameRules.h"

namespace dana::server::game {
namespace {

using match::GameEventType;

// Keeps fractions of a second: 1.5 becomes one and a half seconds in the clock's own ticks, cut
// towards zero.
TimePoint::duration Seconds(double s) {
  return std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(s));
}

// Signed: the result is negative when `to` lies before `from`, so the callers that measure what is
// left until a deadline clamp it at 0.
double SecondsBetween(TimePoint from, TimePoint to) {
  return std::chrono::duration<double>(to - from).count();
}

bool Contains(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

CallResult Accepted() {
  return CallResult{};
}

CallResult Refused(CallFault fault) {
  switch (fault) {
    case CallFault::None:
      return CallResult{};
    case CallFault::NotAPlayer:
      return {fault, "شما بازیکن این بازی نیستید."};
    case CallFault::HasLeft:
      return {fault, "شما از این بازی بیرون رفته‌اید."};
    case CallFault::WrongPhase:
      return {fault, "این کار در این مرحلهٔ بازی ممکن نیست."};
    case CallFault::NotYourTurn:
      return {fault, "نوبت شما نیست."};
    case CallFault::BadChoice:
      return {fault, "این گزینه در دسترس نیست."};
    case CallFault::AlreadyUsed:
      return {fault, "این کمک در این سؤال به کار رفته است."};
    case CallFault::NoHintsLeft:
      return {fault, "کمک‌های تیم شما در این بازی تمام شده است."};
    case CallFault::NotEnoughCoins:
      return {fault, "سکه‌های شما کافی نیست."};
    case CallFault::TooFast:
      return {fault, "کمی صبر کنید و دوباره بفرستید."};
    case CallFault::MatchOver:
      return {fault, "این بازی تمام شده است."};
  }
  // Reached only by a fault value that has no case above. The switch has no default, so a compiler
  // can warn when a new fault is left out.
  return {fault, "این کار ممکن نیست."};
}

// Every random draw of the match starts from rng_, bots' own seeds included, so the order of the
// draws is part of what a seed reproduces: first each bot in seat order, then the shuffle of the
// categories.
Match::Match(MatchSetup setup, std::shared_ptr<const QuestionBank> bank, const Settings& settings,
             SpendCoins spend)
    : id_(std::move(setup.id)),
      type_(setup.type),
      seats_(std::move(setup.seats)),
      bank_(std::move(bank)),
      settings_(settings),
      rules_(settings.game.match),
      spend_(std::move(spend)),
      rng_(setup.seed) {
  // The set drops duplicates and sorts, so teams_ holds each team once in ascending number: seats
  // of teams 2, 1, 2, 1 give teams 1 and 2. BuildOrder walks the table in this order.
  std::set<int32_t> numbers;
  for (const MatchSeat& seat : seats_) numbers.insert(seat.teamNumber);
  for (int32_t n : numbers) teams_.push_back(TeamState{n, 0, rules_.hintsPerTeam});
  const double spread = settings.game.bots.skillSpread;
  for (MatchSeat& seat : seats_) {
    if (!seat.isBot) continue;
    // A bot counts as present from the start, so EvaluateAgreement waits for its mark too.
    // SetConnected leaves bots alone, so only Leave could clear this.
    seat.connected = true;
    // A spread of zero or less gives offset 0; a negative one would put the distribution's lower
    // bound above its upper one.
    const double offset = spread > 0 ? std::uniform_real_distribution<double>(-spread, spread)(rng_) : 0.0;
    brains_.emplace(seat.userId, BotBrain(offset, rng_(), settings.game.bots));
  }
  std::vector<const BankCategory*> playable = bank_->PlayableCategories();
  std::shuffle(playable.begin(), playable.end(), rng_);
  // With 12 playable categories and a limit of 9, the first 9 of the shuffled list are offered;
  // with only 5 playable, all 5 are.
  const std::size_t count =
      std::min<std::size_t>(playable.size(), static_cast<std::size_t>(rules_.categoriesPerMatch));
  for (std::size_t i = 0; i < count; ++i) {
    offered_.push_back(match::CategoryModel{playable[i]->name, playable[i]->id,
                                            static_cast<match::Difficulty>(playable[i]->difficulty)});
    // offered_ stays as it is for the whole match, while available_ shrinks as categories are
    // played and is refilled from offered_ when it runs out.
    available_.push_back(playable[i]->id);
  }
}

// ---------------------------------------------------------------------------------------------
// Lookups

MatchSeat* Match::FindSeat(int64_t userId) {
  // The pointer goes into seats_, which is not resized after construction, so it stays good while
  // the match lives.
  for (MatchSeat& s : seats_) {
    if (s.userId == userId) return &s;
  }
  return nullptr;
}

const MatchSeat* Match::FindSeat(int64_t userId) const {
  // Casting const away is sound because the other overload only reads.
  return const_cast<Match*>(this)->FindSeat(userId);
}

Match::TeamState* Match::FindTeam(int32_t number) {
  for (TeamState& t : teams_) {
    if (t.number == number) return &t;
  }
  return nullptr;
}

const Match::TeamState* Match::FindTeam(int32_t number) const {
  return const_cast<Match*>(this)->FindTeam(number);
}

bool Match::IsActivePlayer(int64_t userId) const {
  const MatchSeat* seat = FindSeat(userId);
  return seat && !seat->hasLeft && !Finished();
}

// People still in the match plus all viewers, connected or not. Nobody appears twice: AddViewer
// refuses active players, so a viewer who also has a seat has left it and is skipped in the first
// loop.
std::vector<int64_t> Match::Audience() const {
  std::vector<int64_t> out;
  for (const MatchSeat& s : seats_) {
    if (!s.isBot && !s.hasLeft) out.push_back(s.userId);
  }
  for (const auto& [userId, connected] : viewers_) out.push_back(userId);
  return out;
}

std::vector<int64_t> Match::Viewers() const {
  std::vector<int64_t> out;
  for (const auto& [userId, connected] : viewers_) out.push_back(userId);
  return out;
}

// Counts only viewers with an open connection, unlike Audience, which also includes those added
// but not yet connected.
int32_t Match::ViewerCount() const {
  return static_cast<int32_t>(
      std::count_if(viewers_.begin(), viewers_.end(), [](const auto& v) { return v.second; }));
}

// 0 means that no team is on turn: before Start, and after the last turn of the last cycle, when
// turn_ has run past the end of order_.
int32_t Match::CurrentTeam() const {
  return turn_ < order_.size() ? order_[turn_] : 0;
}

// True only if the team has at least one seat and all its seats have left. A number without seats,
// such as the 0 of CurrentTeam, gives false. A remaining bot keeps its team in play.
bool Match::TeamHasLeft(int32_t number) const {
  bool any = false;
  for (const MatchSeat& s : seats_) {
    if (s.teamNumber != number) continue;
    any = true;
    if (!s.hasLeft) return false;
  }
  return any;
}

// Bots are ignored, so a match goes on for them only while a person remains. A match seated with
// bots alone gives false and is not ended for that reason.
bool Match::AllPeopleLeft() const {
  bool anyPerson = false;
  for (const MatchSeat& s : seats_) {
    if (s.isBot) continue;
    anyPerson = true;
    if (!s.hasLeft) return false;
  }
  return anyPerson;
}

// The order of the checks decides which refusal the caller sees: a player of another team who acts
// in the wrong phase gets WrongPhase, not NotYourTurn. Passing it also guarantees that
// CurrentMarks returns the map belonging to `phase`.
CallResult Match::CheckOnTurn(int64_t userId, GameEventType phase) const {
  if (Finished()) return Refused(CallFault::MatchOver);
  const MatchSeat* seat = FindSeat(userId);
  if (!seat) return Refused(CallFault::NotAPlayer);
  if (seat->hasLeft) return Refused(CallFault::HasLeft);
  if (phase_.type != phase) return Refused(CallFault::WrongPhase);
  if (seat->teamNumber != CurrentTeam()) return Refused(CallFault::NotYourTurn);
  return Accepted();
}

// ---------------------------------------------------------------------------------------------
// Phases

void Match::Start(TimePoint now) {
  startedAt_ = now;
  std::vector<int32_t> numbers;
  for (const TeamState& t : teams_) numbers.push_back(t.number);
  // Needs at least one team, as the upper bound is size() - 1 on an unsigned number.
  starter_ = numbers[std::uniform_int_distribution<std::size_t>(0, numbers.size() - 1)(rng_)];
  direction_ = std::uniform_int_distribution<int>(0, 1)(rng_) == 0 ? match::Direction::Clockwise
                                                                   : match::Direction::CounterClockwise;
  cycle_ = 0;
  BuildOrder();
  EnterPhase(GameEventType::ShowingTurnDirection, rules_.turnDirectionSeconds, now);
}

// Lists the teams from starter_ onwards, up or down the ascending table, wrapping round. With
// teams 1, 2, 3 and starter 2, Clockwise gives 2, 3, 1 and CounterClockwise gives 2, 1, 3. It also
// puts turn_ back to the first team.
void Match::BuildOrder() {
  std::vector<int32_t> numbers;
  for (const TeamState& t : teams_) numbers.push_back(t.number);
  const auto n = static_cast<std::ptrdiff_t>(numbers.size());
  const auto start = std::find(numbers.begin(), numbers.end(), starter_) - numbers.begin();
  order_.clear();
  for (std::ptrdiff_t k = 0; k < n; ++k) {
    // The remainder of a negative number is negative in C++, hence the added n: start 0, k 1, n 3
    // gives -1, then 2, the last team.
    const std::ptrdiff_t i =
        direction_ == match::Direction::Clockwise ? (start + k) % n : ((start - k) % n + n) % n;
    order_.push_back(numbers[static_cast<std::size_t>(i)]);
  }
  turn_ = 0;
}

// The only way into a phase. The fresh numbers outdate whatever the previous phase queued: seq its
// bot steps, deadlineToken its PhaseEnd timers, settleToken_ its Settle timers. Since the update
// goes out from here, everything the new phase shows must be set before the call.
void Match::EnterPhase(GameEventType type, double seconds, TimePoint now) {
  phase_.type = type;
  phase_.totalSeconds = seconds;
  phase_.deadline = now + Seconds(seconds);
  phase_.seq = ++phaseCounter_;
  phase_.deadlineToken = ++deadlineCounter_;
  settlePending_ = false;
  ++settleToken_;
  timers_.push_back(TimerRequest{phase_.deadline, TimerKind::PhaseEnd, phase_.deadlineToken});
  PushUpdate(now);
}

// Called when the deadline passes, when a side's agreement has settled, and from Leave when the
// side on turn is left empty.
void Match::EndPhase(TimePoint now) {
  const bool choosing = phase_.type == GameEventType::ShowingCategories ||
                        phase_.type == GameEventType::ShowingSelectedCategory ||
                        phase_.type == GameEventType::ShowingQuestion;
  if (choosing && TeamHasLeft(CurrentTeam())) {
    NextTurn(now);  // nobody is left on the side to choose or answer: its turn passes
    return;
  }
  switch (phase_.type) {
    case GameEventType::ShowingTurnDirection:
      BeginTeamTurn(now);
      break;
    case GameEventType::ShowingTeamTurnStart:
      // A team that has left still gets its turn-start phase, with its own duration from
      // BeginTeamTurn, and is passed over here without categories.
      if (TeamHasLeft(CurrentTeam())) {
        NextTurn(now);
      } else {
        EnterCategories(now);
      }
      break;
    case GameEventType::ShowingCategories:
      // Must come before EnterPhase, whose snapshot already shows the selected category. The same
      // holds for SettleAnswer and the answer result below.
      SettleCategory();
      EnterPhase(GameEventType::ShowingSelectedCategory, rules_.selectedCategorySeconds, now);
      break;
    case GameEventType::ShowingSelectedCategory:
      EnterQuestion(now);
      break;
    case GameEventType::ShowingQuestion:
      SettleAnswer();
      EnterPhase(GameEventType::ShowingAnswerResult, rules_.answerResultSeconds, now);
      break;
    case GameEventType::ShowingAnswerResult:
      NextTurn(now);
      break;
  }
}

void Match::BeginTeamTurn(TimePoint now) {
  const bool left = TeamHasLeft(CurrentTeam());
  EnterPhase(GameEventType::ShowingTeamTurnStart,
             left ? rules_.leftTeamTurnSeconds : rules_.teamTurnStartSeconds, now);
}

void Match::NextTurn(TimePoint now) {
  // Example with two cycles: after the first, cycle_ becomes 1 and a new order is built; after the
  // second it becomes 2 and the match finishes.
  ++turn_;
  if (turn_ < order_.size()) {
    BeginTeamTurn(now);
    return;
  }
  ++cycle_;
  if (cycle_ >= rules_.cycles) {
    Finish(now);
    return;
  }
  // The next cycle starts with the team after this cycle's starter.
  starter_ = order_.size() > 1 ? order_[1] : order_[0];
  // The new starter was read from the old order_, which this call overwrites. Clockwise 2, 3, 1 is
  // followed by 3, 1, 2.
  BuildOrder();
  EnterPhase(GameEventType::ShowingTurnDirection, rules_.turnDirectionSeconds, now);
}

void Match::EnterCategories(TimePoint now) {
  categoryMarks_.clear();
  selectedCategory_.reset();
  // Once every offered category has been played, all of them come back: with 9 offered, the tenth
  // choice sees the full 9 again.
  if (available_.empty()) {
    for (const auto& c : offered_) available_.push_back(c.Id);
  }
  EnterPhase(GameEventType::ShowingCategories, rules_.categoriesSeconds, now);
  // Has to follow EnterPhase, because the plans are timed by the new phase's seq, deadline and
  // length.
  PlanBots();
}

// Without any counted mark the category is drawn at random from those still available, so a silent
// side still gets a question.
void Match::SettleCategory() {
  if (auto choice = SideChoice(categoryMarks_)) {
    selectedCategory_ = choice->value;
  } else if (!available_.empty()) {
    selectedCategory_ =
        available_[std::uniform_int_distribution<std::size_t>(0, available_.size() - 1)(rng_)];
  }
}

void Match::EnterQuestion(TimePoint now) {
  const int32_t category = selectedCategory_.value_or(0);
  // A played category leaves the list whether it was marked or drawn, and is not offered again
  // before the refill in EnterCategories.
  available_.erase(std::remove(available_.begin(), available_.end(), category), available_.end());
  const auto& pool = bank_->QuestionsOf(category);
  std::vector<const BankQuestion*> fresh;
  for (const BankQuestion* q : pool) {
    if (!usedQuestions_.count(q->id)) fresh.push_back(q);
  }
  if (fresh.empty()) fresh = pool;  // every question of it was asked: they come round again
  // question_ is null when the category has no questions at all. The phase still runs, but
  // QuestionModel then returns a blank question and SettleAnswer awards nothing.
  question_ =
      fresh.empty() ? nullptr : fresh[std::uniform_int_distribution<std::size_t>(0, fresh.size() - 1)(rng_)];
  if (question_) usedQuestions_.insert(question_->id);
  // Everything tied to the previous question is cleared here, ahead of the update in EnterPhase.
  // The two powerup fields are among it, so each powerup can be used once per question.
  answerMarks_.clear();
  wrongChoices_.clear();
  extraTimeBy_.reset();
  removeTwoBy_.reset();
  settledAnswer_.reset();
  questionStart_ = now;
  EnterPhase(GameEventType::ShowingQuestion, rules_.questionSeconds, now);
  PlanBots();
}

// A wrong answer is recorded without points; with no mark, settledAnswer_ stays empty. The answer
// time is that of the last mark on the winning choice: teammates marking it at 4 s and 7 s are
// scored at 7 s.
void Match::SettleAnswer() {
  const auto choice = SideChoice(answerMarks_);
  if (!choice || !question_) return;
  settledAnswer_ = choice->value;
  if (choice->value == question_->correctChoiceIndex) {
    if (TeamState* team = FindTeam(CurrentTeam())) {
      // Extra time moves neither questionStart_ nor the length passed here, so the scoring scale
      // stays that of the plain question.
      team->points += AnswerPoints(question_->difficulty, SecondsBetween(questionStart_, choice->at),
                                   rules_.questionSeconds, rules_);
    }
  }
}

void Match::Finish(TimePoint) {
  std::vector<TeamStanding> standings;
  for (const TeamState& t : teams_)
    standings.push_back(TeamStanding{t.number, t.points, TeamHasLeft(t.number)});
  const auto ranks = RankTeams(standings);
  const auto teamCount = static_cast<int32_t>(teams_.size());
  MatchOutcome outcome;
  for (const TeamState& t : teams_) {
    match::TeamModel team;
    team.TeamNumber = t.number;
    team.Points = t.points;
    team.Rank = ranks.at(t.number);
    for (const MatchSeat& s : seats_) {
      if (s.teamNumber != t.number) continue;
      const PlayerReward reward = RewardFor(team.Rank, teamCount, s.hasLeft, rules_);
      team.Players.push_back(
          match::ResultPlayerModel{s.avatar, reward.coinPrize, s.displayName, reward.gainedScore, s.userId});
      // A win needs rank 1 and a player who stayed: whoever left a winning team has the rank but
      // not the win.
      outcome.seats.push_back(MatchSeatOutcome{s.userId, t.points, team.Rank, reward.coinPrize,
                                               reward.gainedScore, team.Rank == 1 && !s.hasLeft, s.hasLeft});
    }
    outcome.result.Teams.push_back(std::move(team));
  }
  // Teams of equal rank keep their ascending number order, because the sort is stable.
  std::stable_sort(outcome.result.Teams.begin(), outcome.result.Teams.end(),
                   [](const match::TeamModel& a, const match::TeamModel& b) { return a.Rank < b.Rank; });
  // Stored only when complete. No event is queued for the result here.
  outcome_ = std::move(outcome);
  settlePending_ = false;
}

// ---------------------------------------------------------------------------------------------
// Marks and their settling

std::map<int64_t, Match::Mark>& Match::CurrentMarks() {
  // Any phase other than ShowingCategories yields answerMarks_, so callers make sure of the phase
  // first.
  return phase_.type == GameEventType::ShowingCategories ? categoryMarks_ : answerMarks_;
}

// Example: choice 2 marked at 3 s and 9 s, choice 1 at 5 s and 6 s. Both have two marks, 3 s is
// earlier than 5 s, so choice 2 wins and is returned with 9 s, the time of its last mark. Empty
// when no mark counts.
std::optional<Match::Choice> Match::SideChoice(const std::map<int64_t, Mark>& marks) const {
  // The side's choice is the most marked one; when level, the one marked first.
  struct Tally {
    // The extreme starting values let the first mark replace both times.
    int count = 0;
    TimePoint first = TimePoint::max();
    TimePoint last = TimePoint::min();
  };
  std::map<int32_t, Tally> tally;
  for (const auto& [user, mark] : marks) {
    const MatchSeat* seat = FindSeat(user);
    if (!seat || seat->hasLeft || seat->teamNumber != CurrentTeam()) continue;
    Tally& t = tally[mark.value];
    ++t.count;
    t.first = std::min(t.first, mark.at);
    t.last = std::max(t.last, mark.at);
  }
  std::optional<Choice> best;
  const Tally* bestTally = nullptr;
  for (const auto& [value, t] : tally) {
    // Both comparisons are strict and the map runs upwards, so if count and first time are equal
    // the lower value wins.
    if (!bestTally || t.count > bestTally->count ||
        (t.count == bestTally->count && t.first < bestTally->first)) {
      best = Choice{value, t.last};
      bestTally = &t;
    }
  }
  return best;
}

// Starts the settle delay once every connected member of the side on turn has marked the same
// value; the phase then ends without waiting for its deadline. Disconnected members do not hold
// the others up.
void Match::EvaluateAgreement(TimePoint now, bool marksChanged) {
  if (phase_.type != GameEventType::ShowingCategories && phase_.type != GameEventType::ShowingQuestion)
    return;
  const auto& marks = CurrentMarks();
  std::optional<int32_t> agreed;
  bool anyone = false;
  bool all = true;
  for (const MatchSeat& s : seats_) {
    if (s.teamNumber != CurrentTeam() || s.hasLeft || !s.connected) continue;
    anyone = true;
    const auto it = marks.find(s.userId);
    if (it == marks.end() || (agreed && *agreed != it->second.value)) {
      all = false;
      break;
    }
    agreed = it->second.value;
  }
  if (!anyone || !all) {
    // The agreement broke during the delay. The new token makes the queued Settle timer
    // ineffective.
    if (settlePending_) {
      settlePending_ = false;
      ++settleToken_;
    }
    return;
  }
  // Someone's coming or going leaves a running delay alone, while a changed mark restarts it. With
  // a 2 s delay, a lone player marking at 5 s settles at 7 s; changing the mark at 6 s moves that
  // to 8 s, and the timer for 7 s is ignored.
  if (settlePending_ && !marksChanged) return;
  settlePending_ = true;
  ++settleToken_;
  timers_.push_back(TimerRequest{now + Seconds(rules_.settleDelaySeconds), TimerKind::Settle, settleToken_});
}

// Callers have already checked phase, turn and value. A user has one mark at a time, so a new
// value replaces the old one together with its time.
CallResult Match::PlaceMark(int64_t userId, int32_t value, TimePoint now) {
  auto& marks = CurrentMarks();
  const auto it = marks.find(userId);
  // Repeating a mark keeps its first time and does not restart the settle delay: marked at 3 s and
  // again at 8 s, it still counts as 3 s.
  if (it != marks.end() && it->second.value == value) return Accepted();  // marked so already
  marks[userId] = Mark{value, now};
  const bool categories = phase_.type == GameEventType::ShowingCategories;
  Emit(Audience(), categories ? "CategoryMarked" : "ChoiceMarkedAsAnswer",
       {wire::Json(userId), wire::Json(value)});
  PushUpdate(now);
  EvaluateAgreement(now, true);
  return Accepted();
}

CallResult Match::MarkCategory(int64_t userId, int32_t categoryId, TimePoint now) {
  if (CallResult check = CheckOnTurn(userId, GameEventType::ShowingCategories); !check.Ok()) return check;
  // Only categories not yet played since the last refill can be marked, though all offered ones
  // are shown.
  if (!Contains(available_, categoryId)) return Refused(CallFault::BadChoice);
  return PlaceMark(userId, categoryId, now);
}

CallResult Match::MarkAsAnswer(int64_t userId, int32_t choiceIndex, TimePoint now) {
  if (CallResult check = CheckOnTurn(userId, GameEventType::ShowingQuestion); !check.Ok()) return check;
  // The four choices are numbered 0 to 3; those taken away by RemoveTwoChoices are refused as
  // well.
  if (choiceIndex < 0 || choiceIndex > 3 || Contains(wrongChoices_, choiceIndex))
    return Refused(CallFault::BadChoice);
  return PlaceMark(userId, choiceIndex, now);
}

// ---------------------------------------------------------------------------------------------
// Powerups and reactions

CallResult Match::AddExtraTime(int64_t userId, TimePoint now) {
  if (CallResult check = CheckOnTurn(userId, GameEventType::ShowingQuestion); !check.Ok()) return check;
  TeamState* team = FindTeam(CurrentTeam());
  if (extraTimeBy_) return Refused(CallFault::AlreadyUsed);
  if (!team || team->hintsLeft <= 0) return Refused(CallFault::NoHintsLeft);
  // The coins are asked for last, after every other reason to refuse, so a refused call costs
  // nothing and a paid one goes through.
  if (!spend_(userId, settings_.prices.extraTimeCoins)) return Refused(CallFault::NotEnoughCoins);
  --team->hintsLeft;
  extraTimeBy_ = userId;
  // The question's timer starts again, full, at what was left plus the extra seconds.
  const double left = std::max(0.0, SecondsBetween(now, phase_.deadline));
  // With 8 s left and 15 extra seconds, the total becomes 23 and the deadline lies 23 s from now.
  phase_.totalSeconds = left + rules_.extraTimeSeconds;
  phase_.deadline = now + Seconds(phase_.totalSeconds);
  // Only the deadline's token changes, so the old PhaseEnd timer is ignored. seq stays the same,
  // which keeps the bots' queued steps valid, and a pending settle runs on as well.
  phase_.deadlineToken = ++deadlineCounter_;
  timers_.push_back(TimerRequest{phase_.deadline, TimerKind::PhaseEnd, phase_.deadlineToken});
  Emit(Audience(), "ExtraTimeAdded", {wire::Json(static_cast<float>(phase_.totalSeconds))});
  PushUpdate(now);
  return Accepted();
}

CallResult Match::RemoveTwoChoices(int64_t userId, TimePoint now) {
  if (CallResult check = CheckOnTurn(userId, GameEventType::ShowingQuestion); !check.Ok()) return check;
  TeamState* team = FindTeam(CurrentTeam());
  std::vector<int32_t> candidates;
  // Collects the wrong choices still on offer; without a question there are none and the call is
  // refused below.
  for (int32_t i = 0; i < 4 && question_; ++i) {
    if (i != question_->correctChoiceIndex && !Contains(wrongChoices_, i)) candidates.push_back(i);
  }
  if (removeTwoBy_ || candidates.size() < 2) return Refused(CallFault::AlreadyUsed);
  if (!team || team->hintsLeft <= 0) return Refused(CallFault::NoHintsLeft);
  if (!spend_(userId, settings_.prices.removeTwoChoicesCoins)) return Refused(CallFault::NotEnoughCoins);
  --team->hintsLeft;
  removeTwoBy_ = userId;
  // Shuffling and taking the first two picks at random: with 2 correct, the candidates 0, 1, 3 may
  // come out as 3, 0, 1, which removes 0 and 3.
  std::shuffle(candidates.begin(), candidates.end(), rng_);
  std::vector<int32_t> removed(candidates.begin(), candidates.begin() + 2);
  std::sort(removed.begin(), removed.end());
  wrongChoices_.insert(wrongChoices_.end(), removed.begin(), removed.end());
  std::sort(wrongChoices_.begin(), wrongChoices_.end());
  // A mark on a removed choice is no answer any more.
  for (auto it = answerMarks_.begin(); it != answerMarks_.end();) {
    // erase returns the next element, so the loop head must not advance the iterator itself.
    it = Contains(removed, it->second.value) ? answerMarks_.erase(it) : std::next(it);
  }
  wire::Json list = wire::Json::array();
  for (int32_t i : removed) list.push_back(i);
  Emit(Audience(), "TwoChoicesRemoved", {std::move(list)});
  PushUpdate(now);
  // Erased marks can break an agreement, which withdraws the settle. If the side still agrees, its
  // delay starts afresh.
  EvaluateAgreement(now, true);
  return Accepted();
}

CallResult Match::React(int64_t userId, bool like, TimePoint now) {
  if (Finished()) return Refused(CallFault::MatchOver);
  const MatchSeat* seat = FindSeat(userId);
  // Viewers are looked up first, so a player who left and now watches may still react.
  if (!viewers_.count(userId)) {
    if (!seat) return Refused(CallFault::NotAPlayer);
    if (seat->hasLeft) return Refused(CallFault::HasLeft);
  }
  const auto last = lastReaction_.find(userId);
  if (last != lastReaction_.end() && now - last->second < Seconds(rules_.reactionIntervalSeconds)) {
    return Refused(CallFault::TooFast);
  }
  // Likes and dislikes share this time. A refused reaction does not move it, so trying too early
  // does not lengthen the wait.
  lastReaction_[userId] = now;
  Emit(Audience(), like ? "Liked" : "Disliked", {wire::Json(userId)});
  return Accepted();
}

// ---------------------------------------------------------------------------------------------
// Presence

bool Match::Leave(int64_t userId, TimePoint now) {
  MatchSeat* seat = FindSeat(userId);
  if (Finished() || !seat || seat->hasLeft) return false;
  // Set before anything else, because Audience, TeamHasLeft and AllPeopleLeft all read it: the
  // leaver no longer gets the update below.
  seat->hasLeft = true;
  seat->connected = false;  // gone, whatever connections it still has
  // Added rather than joined with ||, so that both maps are cleared even when the first one held a
  // mark.
  const bool hadMark = categoryMarks_.erase(userId) + answerMarks_.erase(userId) > 0;
  PushUpdate(now);
  if (AllPeopleLeft()) {
    Finish(now);
    return true;
  }
  // Only the two marking phases pass on at once. In the others, an empty side is noticed when the
  // phase's own timer ends.
  const bool onTurn = seat->teamNumber == CurrentTeam() && (phase_.type == GameEventType::ShowingCategories ||
                                                            phase_.type == GameEventType::ShowingQuestion);
  if (onTurn && TeamHasLeft(seat->teamNumber)) {
    EndPhase(now);  // the side's turn passes at once
  } else {
    // The leaver may have been the only one not agreeing, so the rest can settle now.
    EvaluateAgreement(now, hadMark);
  }
  return true;
}

bool Match::AddViewer(int64_t userId) {
  if (Finished() || IsActivePlayer(userId)) return false;
  // A new viewer is not counted until SetConnected reports a connection. For someone already
  // watching, emplace changes nothing and keeps the connected flag.
  viewers_.emplace(userId, false);
  return true;
}

bool Match::RemoveViewer(int64_t userId) {
  const auto it = viewers_.find(userId);
  if (it == viewers_.end()) return false;
  const bool counted = it->second;
  // Erased before the event, so the count sent is the new one and the person leaving is not among
  // its receivers.
  viewers_.erase(it);
  if (counted && !Finished()) Emit(Audience(), "ViewerCountChanged", {wire::Json(ViewerCount())});
  return true;
}

void Match::SetConnected(int64_t userId, bool connected, TimePoint now) {
  // A player who left and came back to watch has both a seat and a viewer entry; the viewer entry
  // decides.
  if (const auto viewer = viewers_.find(userId); viewer != viewers_.end()) {
    if (Finished()) return;
    if (viewer->second != connected) {
      viewer->second = connected;
      Emit(Audience(), "ViewerCountChanged", {wire::Json(ViewerCount())});
    }
    // Sent on every connect, even when the flag was already set, so that a further connection gets
    // the current state too.
    if (connected) Emit({userId}, "GameUpdated", {HubArgument(Snapshot(now))});
    return;
  }
  MatchSeat* seat = FindSeat(userId);
  if (Finished() || !seat || seat->isBot || seat->hasLeft) return;
  if (seat->connected == connected) {
    if (connected) Emit({userId}, "GameUpdated", {HubArgument(Snapshot(now))});  // a further connection
    return;
  }
  seat->connected = connected;
  Emit(Audience(), connected ? "Connected" : "Disconnected", {wire::Json(userId)});
  PushUpdate(now);
  // If the only member without a mark drops out, the others may now agree; if one comes back
  // unmarked, a pending settle is withdrawn.
  EvaluateAgreement(now, false);
}

// ---------------------------------------------------------------------------------------------
// Timers and bots

void Match::OnTimer(const TimerRequest& timer, TimePoint now) {
  // Outdated timers still arrive here and are dropped by comparing tokens. Bot steps compare seq
  // instead of the deadline's token, so they outlive an extra-time call but not a change of phase.
  if (Finished()) return;
  switch (timer.kind) {
    case TimerKind::PhaseEnd:
      if (timer.token == phase_.deadlineToken) EndPhase(now);
      break;
    case TimerKind::Settle:
      if (settlePending_ && timer.token == settleToken_) EndPhase(now);
      break;
    case TimerKind::BotStep:
      if (timer.token == phase_.seq) RunBotStep(timer.userId, timer.step, now);
      break;
  }
}

void Match::PlanBots() {
  botPlans_.clear();
  const bool categories = phase_.type == GameEventType::ShowingCategories;
  for (const MatchSeat& s : seats_) {
    if (!s.isBot || s.hasLeft || s.teamNumber != CurrentTeam()) continue;
    // The constructor made a brain for every bot seat; at() would throw for a bot without one.
    BotBrain& brain = brains_.at(s.userId);
    std::vector<BotStep> plan;
    if (categories) {
      BotCategoryView view;
      view.totalSeconds = phase_.totalSeconds;
      view.availableCategoryIds = available_;
      for (const auto& c : offered_) view.categoryDifficulty[c.Id] = static_cast<int32_t>(c.Difficulty);
      plan = brain.PlanCategory(view, rules_.settleDelaySeconds);
    } else if (question_) {
      BotQuestionView view;
      view.difficulty = question_->difficulty;
      view.totalSeconds = phase_.totalSeconds;
      view.removedChoices = wrongChoices_;
      // What the bot happens to know, like a person who read about it; the match's own answer
      // record is not handed to it.
      if (brain.Knows(question_->difficulty)) view.recalledChoice = question_->correctChoiceIndex;
      plan = brain.PlanAnswer(view, rules_.settleDelaySeconds);
    }
    if (plan.empty()) continue;
    // Works back to the phase's start: a deadline at 50 s with a length of 20 s gives 30 s. It
    // holds because planning comes right after EnterPhase, before extra time can change the
    // length.
    const TimePoint start = phase_.deadline - Seconds(phase_.totalSeconds);
    // Only the first step is queued, timed from the start of the phase. RunBotStep queues each
    // later one, timed from the step before it.
    timers_.push_back(TimerRequest{start + Seconds(plan.front().delaySeconds), TimerKind::BotStep, phase_.seq,
                                   s.userId, 0});
    botPlans_[s.userId] = std::move(plan);
  }
}

void Match::RunBotStep(int64_t botId, std::size_t step, TimePoint now) {
  const auto it = botPlans_.find(botId);
  if (it == botPlans_.end() || step >= it->second.size()) return;
  int32_t choice = it->second[step].choice;
  if (phase_.type == GameEventType::ShowingCategories) {
    if (!Contains(available_, choice) && !available_.empty()) choice = available_.front();
    MarkCategory(botId, choice, now);
  } else if (phase_.type == GameEventType::ShowingQuestion) {
    // Choices may have been removed since the plan was made. The bot then takes the lowest one
    // left: planned 1, removed 1 and 3, it marks 0.
    if (Contains(wrongChoices_, choice)) {
      for (int32_t i = 0; i < 4; ++i) {
        if (!Contains(wrongChoices_, i)) {
          choice = i;
          break;
        }
      }
    }
    MarkAsAnswer(botId, choice, now);
  }
  // Marking never ends the phase directly, it only queues a Settle timer, so the plan and seq are
  // still the ones this step began with.
  if (step + 1 < it->second.size()) {
    timers_.push_back(TimerRequest{now + Seconds(it->second[step + 1].delaySeconds), TimerKind::BotStep,
                                   phase_.seq, botId, step + 1});
  }
}

// ---------------------------------------------------------------------------------------------
// State and events

void Match::Emit(const std::vector<int64_t>& to, std::string target, std::vector<wire::Json> arguments) {
  if (to.empty()) return;
  events_.push_back(OutgoingEvent{HubChannel::Game, to, HubEvent{std::move(target), std::move(arguments)}});
}

void Match::PushUpdate(TimePoint now) {
  const auto to = Audience();
  // Saves building a snapshot that nobody would receive.
  if (to.empty()) return;
  Emit(to, "GameUpdated", {HubArgument(Snapshot(now))});
}

match::GameQuestionModel Match::QuestionModel(bool withAnswer) const {
  match::GameQuestionModel q;
  // Without a question the model keeps its default values.
  if (!question_) return q;
  q.Id = question_->id;
  q.CategoryId = question_->categoryId;
  if (const BankCategory* c = bank_->FindCategory(question_->categoryId)) q.CategoryName = c->name;
  q.Difficulty = static_cast<match::Difficulty>(question_->difficulty);
  q.ChoiceA = question_->choices[0];
  q.ChoiceB = question_->choices[1];
  q.ChoiceC = question_->choices[2];
  q.ChoiceD = question_->choices[3];
  q.QuestionText = question_->text;
  // Filled in only for the answer-result phase; while the question is open, clients get it without
  // the correct index.
  if (withAnswer) q.CorrectChoiceIndex = question_->correctChoiceIndex;
  return q;
}

matchmaking::LiveGame Match::LiveView() const {
  matchmaking::LiveGame live;
  live.GameId = id_;
  live.GameType = type_;
  for (const MatchSeat& s : seats_) {
    // Players who left are dropped from the live list, whereas Snapshot keeps them and marks them
    // as gone.
    if (!s.hasLeft)
      live.Players.push_back(matchmaking::LivePlayerModel{s.avatar, s.displayName, s.userId, s.seat});
  }
  live.StartDate = ToTehranDateTime(startedAt_);
  live.ViewerCount = ViewerCount();
  return live;
}

match::GameModel Match::Snapshot(TimePoint now, bool withChat) const {
  match::GameModel g;
  g.Id = id_;
  for (const MatchSeat& s : seats_) {
    const TeamState* team = FindTeam(s.teamNumber);
    g.Players.push_back(match::PlayerModel{s.avatar, s.displayName, s.hasLeft, s.userId, s.connected, s.seat,
                                           s.teamNumber, team ? team->hintsLeft : 0});
  }
  for (const TeamState& t : teams_) g.TeamPoints.push_back(match::TeamPointModel{t.points, t.number});
  g.ViewerCount = ViewerCount();
  // Makes the chat list present but empty; without the flag it stays absent.
  if (withChat) g.ChatMessages.emplace();

  match::EventModel e;
  e.Type = phase_.type;
  e.TotalSeconds = static_cast<float>(phase_.totalSeconds);
  // Clamped because a timer can fire late: 0.2 s past the deadline is shown as 0, not as a
  // negative time.
  e.RemainingSeconds =
      static_cast<float>(std::clamp(SecondsBetween(now, phase_.deadline), 0.0, phase_.totalSeconds));
  const int32_t team = CurrentTeam();
  // Fills in only the part of the event that belongs to the current phase.
  switch (phase_.type) {
    case GameEventType::ShowingTurnDirection:
      e.ShowingTurnDirectionEvent = match::ShowingTurnDirection{starter_, direction_};
      break;
    case GameEventType::ShowingTeamTurnStart:
      e.ShowingTeamTurnStartEvent = match::ShowingTeamTurnStart{TeamHasLeft(team), team};
      break;
    case GameEventType::ShowingCategories: {
      match::ShowingCategories c;
      c.TeamNumber = team;
      c.AvailableCategoryIds = available_;
      c.AllCategories = offered_;
      for (const auto& [user, mark] : categoryMarks_) c.UsersSelectedCategoryIds[user] = mark.value;
      e.ShowingCategoriesEvent = std::move(c);
      break;
    }
    case GameEventType::ShowingSelectedCategory:
      e.ShowingSelectedCategoryEvent =
          match::ShowingSelectedCategory{team, selectedCategory_.value_or(0), available_, offered_};
      break;
    case GameEventType::ShowingQuestion: {
      match::ShowingQuestion q;
      q.ExtraTimeRequsterId = extraTimeBy_;
      q.RemoveTwoChoicesRequesterId = removeTwoBy_;
      q.TeamNumber = team;
      q.WrongChoiceIndexes = wrongChoices_;
      q.GameQuestion = QuestionModel(false);
      for (const auto& [user, mark] : answerMarks_) q.UsersSelectedIndexes[user] = mark.value;
      e.ShowingQuestionEvent = std::move(q);
      break;
    }
    case GameEventType::ShowingAnswerResult:
      e.ShowingAnswerResultEvent = match::ShowingAnswerResult{QuestionModel(true), settledAnswer_, team};
      break;
  }
  g.LastEvent = std::move(e);
  return g;
}

// Hands over the queue in order and leaves it empty, so each event is taken once. TakeTimers does
// the same for timers; without collecting those after a call, the match would not move on by
// itself.
std::vector<OutgoingEvent> Match::TakeEvents() {
  return std::exchange(events_, {});
}

std::vector<TimerRequest> Match::TakeTimers() {
  return std::exchange(timers_, {});
}

}  // namespace dana::server::game
