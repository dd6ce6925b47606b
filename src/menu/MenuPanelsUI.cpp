/*
 * Keeps the bar buttons, the scrolled panels and the highlight in step with one selected index.
 * Clicks, finished drags and outside calls all end in SelectPanel, which records the selection,
 * resets the timer and asks for frames. OnFrame then does the moving and ends its own callback
 * once nothing is left to move. EnsureFrames is the one place that registers that callback, and it
 * does nothing until Setup has run.
 */
#include "menu/MenuPanelsUI.h"

#include <QQuickWindow>
#include <algorithm>
#include <cmath>

#include "menu/ClickRelay.h"
#include "text/VarnelScrollRect.h"
#include "ui/UiSound.h"

namespace dana::menu {
namespace {

// Below this the panels count as resting on the selected one.
constexpr double kRestDistance = 1e-4;

// Mixes each channel, alpha included: from 0.2 to 1.0 at t = 0.25 gives 0.4.
QColor Lerp(const QColor& from, const QColor& to, double t) {
  const auto mix = [t](float a, float b) { return a + (b - a) * float(t); };
  return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                          mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

}  // namespace

MenuPanelsUI::MenuPanelsUI(QObject* parent) : QObject(parent) {}

MenuPanelsUI::~MenuPanelsUI() {
  // The callback captures this object, so it must not outlive it. The clock pointer is null if the
  // clock went first.
  if (frameId_ && clock_) clock_->RemoveFrameCallback(frameId_);
}

void MenuPanelsUI::componentComplete() {
  tasks_.Start(SetupLater());
}

engine::Task MenuPanelsUI::SetupLater() {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  Setup();
}

void MenuPanelsUI::Setup() {
  SizePanels();
  for (BarButton* bar : barButtons_) {
    if (!bar) continue;
    // The relay belongs to this object and can outlive the bar button, so the button is held
    // weakly.
    QPointer<BarButton> target(bar);
    ConnectClick(
        bar->button(), this,
        [this, target] {
          if (!target) return;
          // Clicking the selected button changes nothing in SelectPanel, yet the sound below still
          // plays.
          SelectPanel(target, false, false, true);
          ui::PlayUiSound(ui::UiSound::MenuNavigation);
        },
        "MenuPanelsUI");
    bar->CacheRect();
  }
  // Must precede the first selection, since EnsureFrames returns early while this is false.
  setUp_ = true;
  // With 5 buttons an index of 7 becomes 4. The inner max keeps the upper bound at 0 for an empty
  // bar, as clamp needs bounds in order.
  const int index = std::clamp(defaultBarButtonIndex, 0, std::max(0, int(barButtons_.size()) - 1));
  if (!barButtons_.isEmpty()) SelectPanel(barButtons_[index], true, false, true);
  emit readyChanged();
  EnsureFrames();
}

void MenuPanelsUI::setPanelsScrollView(text::VarnelScrollRect* view) {
  if (scroll_ == view) return;
  // Without this the previous view's drags and resizes would go on steering the panels.
  for (const QMetaObject::Connection& c : scrollConnections_) disconnect(c);
  scrollConnections_.clear();
  scroll_ = view;
  if (view) {
    scrollConnections_ << connect(view, &text::VarnelScrollRect::beginDrag, this, &MenuPanelsUI::OnBeginDrag)
                       << connect(view, &text::VarnelScrollRect::endDrag, this, &MenuPanelsUI::OnEndDrag)
                       << connect(view, &text::VarnelScrollRect::normalizedPositionChanged, this, [this] {
                            // Our own writes to the scroll position also raise this signal; the
                            // flag lets just outside movement wake the frames.
                            if (!settingScroll_) EnsureFrames();
                          });
    const auto resized = [this] {
      if (!setUp_) return;
      SizePanels();
      // Panel widths have changed, so the view jumps straight to the selected panel instead of
      // easing there.
      SetScrollPosition(ScrollTarget(selectedIndex_, int(barButtons_.size())));
      EnsureFrames();
    };
    scrollConnections_ << connect(view, &QQuickItem::widthChanged, this, resized)
                       << connect(view, &QQuickItem::heightChanged, this, resized);
  }
  emit settingsChanged();
}

double MenuPanelsUI::PanelWidth(double panelHeight, double screenWidth, double safeAreaHeight,
                                double extraWidth) {
  // Avoids dividing by zero when no height is known. Otherwise, a panel 1800 high on a screen 1080
  // wide with a safe height of 2000 gets 972 plus the extra width.
  if (safeAreaHeight <= 0) return screenWidth + extraWidth;
  return panelHeight * screenWidth / safeAreaHeight + extraWidth;
}

double MenuPanelsUI::ScrollTarget(int index, int count) {
  // Covers a single panel, where count - 1 would be zero, and the index -1 of no selection. Panel
  // 2 of 5 gives 2 / 4 = 0.5.
  if (count <= 1 || index <= 0) return 0;
  return std::min(1.0, double(index) / double(count - 1));
}

int MenuPanelsUI::SwipeTarget(int current, int count, double startX, double endX, double elapsed,
                              double minDistance, double fastMinDistance, double fastMaxTime) {
  // Positive when the finger moved left, which leads to the next panel. With the default limits, a
  // drag from 0.8 to 0.65 moves on if it took 0.2 s (limit 0.1) but stays if it took 0.5 s (limit
  // 0.3).
  const double d = startX - endX;
  const double threshold = elapsed < fastMaxTime ? fastMinDistance : minDistance;
  if (std::abs(d) <= threshold) return current;
  if (d > 0) return current + 1 < count ? current + 1 : current;
  return current > 0 ? current - 1 : current;
}

double MenuPanelsUI::ScreenWidth() const {
  // The view's own width stands in until it is in a window that has a width.
  if (scroll_ && scroll_->window() && scroll_->window()->width() > 0) return scroll_->window()->width();
  return scroll_ ? scroll_->width() : 0;
}

void MenuPanelsUI::SizePanels() {
  if (!scroll_ || !scroll_->content()) return;
  double safe = safeAreaHeight;
  if (safe <= 0 && scroll_->window()) safe = scroll_->window()->height();
  for (QQuickItem* panel : scroll_->content()->childItems()) {
    if (panel->inherits("QQuickRepeater")) continue;  // it makes panels; it is not one
    panel->setWidth(PanelWidth(panel->height(), ScreenWidth(), safe, panelExtraWidth));
  }
}

qreal MenuPanelsUI::PanelViewOffset(int index) const {
  // The extra width is spread by scroll position: with 380 extra and 5 panels, the offsets are 0
  // for the first, 190 for the middle and 380 for the last.
  return panelExtraWidth * ScrollTarget(index, int(barButtons_.size()));
}

double MenuPanelsUI::TotalFlexibleWidth() const {
  double total = 0;
  for (const BarButton* bar : barButtons_) total += bar ? bar->FlexibleWidth() : 0;
  return total;
}

void MenuPanelsUI::SelectPanel(int index) {
  if (index < 0 || index >= barButtons_.size()) return;
  SelectPanel(barButtons_[index], false, false, true);
}

void MenuPanelsUI::SelectDefaultIndex() {
  SelectPanel(defaultBarButtonIndex);
}

bool MenuPanelsUI::IsDefaultIndexSelected() const {
  return selectedIndex_ == defaultBarButtonIndex;
}

void MenuPanelsUI::SelectPanel(BarButton* barButton, bool forceMode, bool swiped, bool invokeEvents) {
  const int index = static_cast<int>(barButtons_.indexOf(barButton));
  // The null test is needed besides the index, because a null entry in the list would be found by
  // indexOf. Choosing the selected button again returns here, with no signals and no timer reset.
  if (!barButton || index < 0 || barButton == selectedBarButton_) return;
  if (BarButton* old = selectedBarButton_) {
    old->SetSelected(false);
    emit old->deSelect();
  }
  selectedBarButton_ = barButton;
  selectedIndex_ = index;
  barButton->SetSelected(true);
  if (invokeEvents) {
    if (swiped)
      emit barButton->swipe();
    else
      emit barButton->select();
  }
  // Restarts the easing of the buttons from wherever they stand now.
  currentTimer_ = 0;
  if (forceMode) ApplyForced();
  emit selectionChanged();
  EnsureFrames();
}

void MenuPanelsUI::ApplyForced() {
  for (BarButton* bar : barButtons_) {
    if (!bar) continue;
    const bool selected = bar == selectedBarButton_;
    bar->SetLayout(selected ? selectFlexibleWidth : normalFlexibleWidth,
                   selected ? selectedColor : normalColor);
  }
  emit layoutChanged();
  const double target = ScrollTarget(selectedIndex_, int(barButtons_.size()));
  // Set by name, since the highlight can be any item that has such a property.
  if (selectedMenu) selectedMenu->setProperty("value", target);
  SetScrollPosition(target);
}

double MenuPanelsUI::ScrollPosition() const {
  return scroll_ ? scroll_->horizontalNormalizedPosition() : 0;
}

void MenuPanelsUI::SetScrollPosition(double position) {
  if (!scroll_) return;
  settingScroll_ = true;
  scroll_->setHorizontalNormalizedPosition(position);
  settingScroll_ = false;
}

void MenuPanelsUI::OnBeginDrag(QPointF scenePosition) {
  const double width = ScreenWidth();
  if (width <= 0) return;
  // Stored as a fraction of the screen width, so the swipe limits hold at any resolution: x = 540
  // on a width of 1080 is 0.5.
  dragStartPos_ = scenePosition / width;
  startDragTime_ = engine::FrameClock::Main().UnscaledTime();
  isDragging_ = true;
  EnsureFrames();
}

void MenuPanelsUI::OnEndDrag(QPointF scenePosition) {
  if (!isDragging_) return;
  // Cleared before the width check, so the panels can ease back even if no swipe can be worked
  // out.
  isDragging_ = false;
  EnsureFrames();
  const double width = ScreenWidth();
  if (width <= 0 || selectedIndex_ < 0) return;
  const double elapsed = engine::FrameClock::Main().UnscaledTime() - startDragTime_;
  const int next =
      SwipeTarget(selectedIndex_, int(barButtons_.size()), dragStartPos_.x(), scenePosition.x() / width,
                  elapsed, minDistanceToChangePanel, fastSwipeMinDistance, fastSwipeMaxTime);
  if (next != selectedIndex_) SelectPanel(barButtons_[next], false, true, true);
}

void MenuPanelsUI::EnsureFrames() {
  // A non-zero id means the callback is already running; a second one would advance the timer
  // twice per frame.
  if (!setUp_ || frameId_) return;
  clock_ = &engine::FrameClock::Main();
  frameId_ = clock_->AddFrameCallback([this] { return OnFrame(); });
}

bool MenuPanelsUI::OnFrame() {
  const double dt = clock_ ? clock_->Delta() : 0;
  currentTimer_ = std::min(currentTimer_ + dt, lerpDuration);
  // Each step starts from the current value, not the starting one, so the motion is quicker than
  // linear: going from 1 to 1.2 over 1 s in frames of 0.25 s gives 1.05, then 1.125. At t = 1 the
  // target is met exactly.
  const double t = lerpDuration > 0 ? currentTimer_ / lerpDuration : 1;
  for (BarButton* bar : barButtons_) {
    if (!bar) continue;
    const bool selected = bar == selectedBarButton_;
    const double width = selected ? selectFlexibleWidth : normalFlexibleWidth;
    const QColor& color = selected ? selectedColor : normalColor;
    bar->SetLayout(bar->FlexibleWidth() + (width - bar->FlexibleWidth()) * t, Lerp(bar->Color(), color, t));
  }
  emit layoutChanged();

  const double target = ScrollTarget(selectedIndex_, int(barButtons_.size()));
  double position = ScrollPosition();
  if (!isDragging_) {
    // Covers a share of the remaining distance; the cap at 1 keeps a long frame from overshooting.
    position += (target - position) * std::min(1.0, dt * panelLerpSpeed);
    // Easing by shares just comes ever closer, so the last bit is closed by a jump.
    if (std::abs(target - position) < kRestDistance) position = target;
    SetScrollPosition(position);
    // Read back because the view may hold a different position from the one asked for.
    position = ScrollPosition();
  }
  if (selectedMenu) selectedMenu->setProperty("value", position);

  // A content no wider than the view cannot scroll: nothing is left to ease then.
  const bool arrived =
      std::abs(target - position) < kRestDistance || !scroll_ || !scroll_->ScrollingNeeded(0);
  const bool resting = !isDragging_ && currentTimer_ >= lerpDuration && arrived;
  // Cleared together with the false result, so that the next EnsureFrames can register a new
  // callback.
  if (resting) frameId_ = 0;
  return !resting;
}

}  // namespace dana::menu
