// CProgressBar: a progress control placed inside a pane of the main window's
// status bar, behind a message shown in that pane. Every operation first
// checks that the bar has a window (and Create and Resize that a status bar
// is there); without one it does nothing and answers FALSE or 0.
#pragma once

#include <functional>

#include "osl/ui/window.h"
#include "ze_status_panes.h"
#include "ze_string.h"

class CProgressBar {
public:
    // Finds the status bar the bar sits in: for the program, the main
    // frame's message bar; null when there is none.
    using StatusBarFinder = std::function<Ze_StatusPanes*()>;
    // The text of pane 0 once the bar is cleared.
    static constexpr const char16_t* kIdleMessage = u"Ready";

    explicit CProgressBar(StatusBarFinder finder);
    CProgressBar(StatusBarFinder finder, const Ze_WString& message, int size, int maximum, osl::BOOL smooth, int pane);
    CProgressBar(const CProgressBar&) = delete;
    CProgressBar& operator=(const CProgressBar&) = delete;
    // Clears the bar and destroys its window.
    ~CProgressBar();

    osl::BOOL Create(const Ze_WString& message, int size, int maximum, osl::BOOL smooth, int pane);
    osl::BOOL SetRange(int lower, int upper, int step);
    osl::BOOL SetText(const Ze_WString& message);
    osl::BOOL SetSize(int percent);
    int SetPos(int position);
    int OffsetPos(int delta);
    int SetStep(int step);
    int StepIt();
    osl::BOOL Resize();
    void Clear();
    Ze_StatusPanes* GetStatusBar() const;

    osl::HWND GetSafeHwnd() const noexcept { return m_hWnd; }
    // Where the bar was last placed.
    const osl::RECT& LastRect() const noexcept { return m_lastRect; }

private:
    bool HasWindow() const;
    void Show(bool visible);
    osl::LRESULT Send(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);
    static osl::LRESULT SubclassProc(osl::HWND hwnd, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);

    StatusBarFinder m_finder;
    osl::HWND m_hWnd = nullptr;
    osl::WNDPROC m_controlProc = nullptr;
    int m_size = 100;
    int m_pane = 0;
    Ze_WString m_message;
    Ze_WString m_savedPaneText;
    osl::RECT m_lastRect{};
};
