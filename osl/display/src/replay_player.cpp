// Plays a replay script through the window system's device input, one step
// at a time so that the program handles each before the next arrives.
#include "replay_player_internal.h"

#include <algorithm>

#include "osl/ui/device_input.h"
#include "osl/ui/input.h"

namespace osl::display_detail {
namespace {

// Keeps a list of steps with a cursor and hands them out one at a time, separately from playing
// them. TakeDue compares the given time with notBefore_, asks TargetReady whether the step can be
// received, and then either moves next_ on or sets heldBack_. Run turns a returned step into
// injected mouse, key or character input. NextDue reads the same two fields, so for a held back
// step it answers no earlier than 10 ms from now.
constexpr auto kHeldBackPoll = std::chrono::milliseconds(10);

// Whether the window a step is meant for is there to take it: a control
// named by id shows, keys and text have a focused or active window.
// Played any earlier the input would be lost.
bool TargetReady(const ReplayStep& step) {
    switch (step.kind) {
    case ReplayStep::Kind::Click:
    case ReplayStep::Kind::RightClick:
    case ReplayStep::Kind::Down:
    case ReplayStep::Kind::Up: {
        POINT unused;
        return !step.byControl || ui::FindControlCentre(step.control, &unused);
    }
    case ReplayStep::Kind::Keys:
    case ReplayStep::Kind::Text: return GetFocus() != nullptr || GetActiveWindow() != nullptr;
    case ReplayStep::Kind::Move:
    case ReplayStep::Kind::Wait:
    case ReplayStep::Kind::Settle: return true;
    }
    return true;
}

bool TargetPoint(const ReplayStep& step, POINT* point) {
    if (!step.byControl) {
        *point = step.point;
        return true;
    }
    return ui::FindControlCentre(step.control, point);
}

void PressChord(const std::vector<int>& chord) {
    for (int vk : chord)
        ui::InjectKey(vk, true, 0);
    // Releasing in reverse keeps the modifier down around the key: ctrl+a goes ctrl down, A down,
    // A up, ctrl up.
    for (auto it = chord.rbegin(); it != chord.rend(); ++it)
        ui::InjectKey(*it, false, 0);
}

}  // namespace

void ReplayPlayer::Start(ReplayScript script) {
    script_ = std::move(script);
    next_ = 0;
    notBefore_ = Clock::time_point{};
    heldBack_ = false;
}

void ReplayPlayer::Append(ReplayScript script) {
    // Going through Start also clears notBefore_, so a wait that ended the earlier script does not
    // delay the new one.
    if (Done()) {
        Start(std::move(script));
        return;
    }
    for (ReplayStep& step : script.steps)
        script_.steps.push_back(std::move(step));
}

std::optional<ReplayPlayer::Clock::time_point> ReplayPlayer::NextDue() const {
    if (Done())
        return std::nullopt;
    if (heldBack_)
        return std::max(notBefore_, Clock::now() + kHeldBackPoll);
    return notBefore_;
}

std::optional<ReplayStep> ReplayPlayer::TakeDue(Clock::time_point now, bool workPending, bool* advanced) {
    *advanced = false;
    heldBack_ = false;
    if (Done() || now < notBefore_)
        return std::nullopt;
    const ReplayStep& step = script_.steps[next_];
    // Checked before next_ moves, so a held back step stays the next one and is tried again on a
    // later call.
    if ((step.kind == ReplayStep::Kind::Settle && workPending) || !TargetReady(step)) {
        heldBack_ = true;
        return std::nullopt;
    }
    *advanced = true;
    ++next_;
    if (step.kind == ReplayStep::Kind::Wait) {
        // The wait counts from the time passed in, when the step is taken, not from when the
        // previous step was due.
        notBefore_ = now + std::chrono::milliseconds(step.waitMs);
        return std::nullopt;
    }
    if (step.kind == ReplayStep::Kind::Settle)
        return std::nullopt;
    // The step is copied out, so a later Append that reallocates the vector leaves the caller's
    // step intact.
    return step;
}

void ReplayPlayer::Run(const ReplayStep& step) {
    POINT point;
    switch (step.kind) {
    case ReplayStep::Kind::Click:
    case ReplayStep::Kind::RightClick: {
        // The control is looked up again here; if it has gone since TakeDue, the step is dropped,
        // because next_ is already past it.
        if (!TargetPoint(step, &point))
            return;
        ui::MouseButton button = step.kind == ReplayStep::Kind::Click ? ui::MouseButton::Left : ui::MouseButton::Right;
        ui::InjectMouseMove(point);
        ui::InjectMouseButton(button, true, point);
        ui::InjectMouseButton(button, false, point);
        return;
    }
    case ReplayStep::Kind::Down:
    case ReplayStep::Kind::Up:
        if (!TargetPoint(step, &point))
            return;
        ui::InjectMouseButton(ui::MouseButton::Left, step.kind == ReplayStep::Kind::Down, point);
        return;
    case ReplayStep::Kind::Move: ui::InjectMouseMove(step.point); return;
    case ReplayStep::Kind::Keys:
        for (const auto& chord : step.chords)
            PressChord(chord);
        return;
    case ReplayStep::Kind::Text:
        for (char16_t ch : step.text)
            ui::InjectCharacter(ch);
        return;
    case ReplayStep::Kind::Wait:
    case ReplayStep::Kind::Settle: return;
    }
}

}  // namespace osl::display_detail
