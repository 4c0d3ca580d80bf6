// Ze_Win32FormView: a top-level window that shows the form of one
// container. Its procedure turns timer ticks into the form's OnTimer,
// paints the windowless components, serves the messages the containers
// answer themselves and hands the program's own messages (close, reload,
// dial-up) to a handler the program gives. Control notifications go back
// to their controls, and PreTranslate applies the form windows' key rules
// before a message is dispatched. The window goes with the view.
#pragma once

#include <functional>

#include "osl/ui/window.h"
#include "ze_win32container.h"
#include "ze_win32formkeys.h"

class Ze_Win32FormView {
public:
    // Receives the program's messages the view does not serve; answers
    // the message's result.
    using ProgramMessageHandler = std::function<osl::LRESULT(osl::UINT, osl::WPARAM, osl::LPARAM)>;

    Ze_Win32FormView(const Ze_WString& title, int width, int height);
    Ze_Win32FormView(const Ze_Win32FormView&) = delete;
    Ze_Win32FormView& operator=(const Ze_Win32FormView&) = delete;
    ~Ze_Win32FormView();

    osl::HWND GetHandle() const noexcept { return m_window; }
    // The container whose form the view shows; null detaches it.
    void Attach(Ze_Win32Container* container) noexcept { m_container = container; }
    void SetProgramMessageHandler(ProgramMessageHandler handler) { m_handler = std::move(handler); }
    // The command Escape runs before the escape button: it stops every
    // request of the application.
    void SetStopCommand(std::function<void()> stop) { m_stop = std::move(stop); }
    // The key rules for a message about to be dispatched; true when it is
    // consumed. Messages of other windows are left alone.
    bool PreTranslate(const osl::MSG& message);

private:
    static osl::LRESULT Procedure(osl::HWND window, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);
    osl::LRESULT Handle(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);

    osl::HWND m_window = nullptr;
    Ze_Win32Container* m_container = nullptr;
    ProgramMessageHandler m_handler;
    std::function<void()> m_stop;
    Ze_FormKeys m_keys{[this] {
        if (m_stop)
            m_stop();
    }};
};
