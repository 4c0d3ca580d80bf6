// Ze_Win32RequestPump: the program's window that request workers hand
// their work to. Workers send it "count this request busy or idle",
// "deliver this reply part" and "run this protocol object's user-interface
// half", and post it "free this finished request"; its procedure does each
// on the user-interface thread. The window is never shown, so it works the
// same headless. The program makes one, records its window as the shell's
// pump window and keeps it until the cache manager is cleared.
#pragma once

#include <vector>

#include "osl/ui/window.h"
#include "ze_win32handoffreceiver.h"

class Ze_CacheMng;
class Ze_CommParam;

class Ze_Win32RequestPump {
public:
    // manager owns the requests this window delivers and frees; it must
    // outlive the pump.
    explicit Ze_Win32RequestPump(Ze_CacheMng& manager);
    Ze_Win32RequestPump(const Ze_Win32RequestPump&) = delete;
    Ze_Win32RequestPump& operator=(const Ze_Win32RequestPump&) = delete;
    ~Ze_Win32RequestPump();

    osl::HWND GetHandle() const noexcept { return m_window; }
    // The requests counted busy now.
    int GetBusyCount() const noexcept { return static_cast<int>(m_busy.size()); }

private:
    static osl::LRESULT Procedure(osl::HWND window, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);
    osl::LRESULT Handle(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);
    // Counts a request busy (once) or idle; the first counted request and
    // the last one going idle tell the request's form.
    void CountBusy(Ze_CommParam& request, int busy);

    Ze_Win32HandoffReceiver m_receiver;
    osl::HWND m_window = nullptr;
    // Serials of the requests counted busy.
    std::vector<unsigned long> m_busy;
};
