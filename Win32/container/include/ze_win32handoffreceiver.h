// Ze_Win32HandoffReceiver: the user-interface half of the hand-offs that
// every window receiving request work shares (the request pump, the main
// frame, later the popup windows): deliver a reply part, run a protocol
// object's user-interface half, free a finished request. Busy counting
// differs between those windows, so it stays with each of them.
#pragma once

#include "osl/ui/window.h"

class Ze_CacheMng;

class Ze_Win32HandoffReceiver {
public:
    // manager owns the requests handed over; null when the process has
    // none, and then deliveries and releases do nothing.
    explicit Ze_Win32HandoffReceiver(Ze_CacheMng* manager) noexcept : m_manager(manager) {}

    void SetManager(Ze_CacheMng* manager) noexcept { m_manager = manager; }
    Ze_CacheMng* GetManager() const noexcept { return m_manager; }

    // Serves a delivery, callback or release message; true when message
    // was one of them, with its answer in answer.
    bool Handle(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam, osl::LRESULT& answer) const;

private:
    Ze_CacheMng* m_manager;
};
