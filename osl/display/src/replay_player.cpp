// Plays a replay script through the window system's device input, one step
// at a time so that the program handles each before the next arrives.
#include "replay_player_internal.h"

#include <algorithm>

#include "osl/ui/device_input.h"

namespace osl::display_detail {
namespace {

constexpr auto kSettlePoll = std::chrono::milliseconds(10);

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
    for (auto it = chord.rbegin(); it != chord.rend(); ++it)
        ui::InjectKey(*it, false, 0);
}

}  // namespace

void ReplayPlayer::Start(ReplayScript script) {
    script_ = std::move(script);
    next_ = 0;
    notBefore_ = Clock::time_point{};
}

std::optional<ReplayPlayer::Clock::time_point> ReplayPlayer::NextDue(bool workPending) const {
    if (Done())
        return std::nullopt;
    if (workPending && script_.steps[next_].kind == ReplayStep::Kind::Settle)
        return std::max(notBefore_, Clock::now() + kSettlePoll);
    return notBefore_;
}

std::optional<ReplayStep> ReplayPlayer::TakeDue(Clock::time_point now, bool workPending, bool* advanced) {
    *advanced = false;
    if (Done() || now < notBefore_)
        return std::nullopt;
    const ReplayStep& step = script_.steps[next_];
    if (step.kind == ReplayStep::Kind::Settle && workPending)
        return std::nullopt;
    *advanced = true;
    ++next_;
    if (step.kind == ReplayStep::Kind::Wait) {
        notBefore_ = now + std::chrono::milliseconds(step.waitMs);
        return std::nullopt;
    }
    if (step.kind == ReplayStep::Kind::Settle)
        return std::nullopt;
    return step;
}

void ReplayPlayer::Run(const ReplayStep& step) {
    POINT point;
    switch (step.kind) {
    case ReplayStep::Kind::Click:
    case ReplayStep::Kind::RightClick: {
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
