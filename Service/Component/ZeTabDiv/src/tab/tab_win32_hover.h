// Hover tracking of a tab control: a move of the pointer onto a tab starts
// a 10 ms timer and repaints that tab, which the painter then records as the
// hover tab; each tick checks whether the cursor is still over it and, once
// it has left, stops the timer and repaints the tab plainly.
#pragma once

#include <cstdint>

#include "osl/types.h"

class Ze_TabHover {
public:
    static constexpr std::uintptr_t kTimerId = 1;
    static constexpr osl::UINT kTimerMs = 10;
    // How far the selected tab reaches beyond its item rectangle.
    static constexpr int kSelectedGrowth = 2;

    // Tracking starts once a hover colour is given and stays on.
    void TurnOn() noexcept { m_on = true; }
    bool IsOn() const noexcept { return m_on; }
    int Index() const noexcept { return m_index; }
    // The painter found the cursor over the item at index.
    void Record(int index) noexcept { m_index = index; }
    bool TimerRunning() const noexcept { return m_timerRunning; }

    // After the control's own handling of WM_MOUSEMOVE at point (client
    // coordinates): over a tab, with tracking on and no timer yet, the timer
    // starts and that tab is repainted at once.
    void OnMouseMove(osl::HWND tab, osl::POINT point);
    // A tick of the hover timer: nothing while the cursor stays over the
    // hover tab; else the timer stops and the tab is repainted.
    void OnTimer(osl::HWND tab);

    // The rectangle an item is repainted in; empty for no item.
    static osl::RECT RepaintRect(osl::HWND tab, int index);

private:
    bool m_on = false;
    bool m_timerRunning = false;
    int m_index = -1;
};
