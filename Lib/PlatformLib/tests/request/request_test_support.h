// What the request tests share: a form context whose thread hand-offs are
// real window messages to a pump window of the test thread (so workers
// wait in sent messages as they do in the program), a requester that
// records its deliveries into the same trail, a message loop that runs
// until a condition holds, and a "loop" adapter over canned files in a
// fresh device root that a cache manager reaches.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "context_test_support.h"
#include "loop_adapter_host.h"
#include "osl/kernel/thread.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "ze_cachemng.h"
#include "ze_commbase.h"
#include "ze_commparam.h"

inline constexpr osl::UINT kMsgBusy = osl::WM_USER + 3;
inline constexpr osl::UINT kMsgRelease = osl::WM_USER + 9;
inline constexpr osl::UINT kMsgDeliver = osl::WM_USER + 13;

// The pump window of the test thread: its handlers do what the program's
// do and note each step in the trail. One kind for every context it
// serves, so the window class registered first in a process serves all.
class HandOffPump {
public:
    explicit HandOffPump(Ze_CacheMng& manager) : m_manager(manager) {
        osl::WNDCLASS existing{};
        if (!osl::GetClassInfo(nullptr, u"ReqPumpWindow", &existing)) {
            osl::WNDCLASS wc{};
            wc.lpfnWndProc = &HandOffPump::PumpProc;
            wc.lpszClassName = u"ReqPumpWindow";
            osl::RegisterClass(&wc);
        }
        pump = osl::CreateWindowEx(0, u"ReqPumpWindow", u"", osl::WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                   nullptr);
        osl::SetWindowLongPtr(pump, osl::GWL_USERDATA, reinterpret_cast<osl::LONG_PTR>(this));
    }
    virtual ~HandOffPump() { osl::DestroyWindow(pump); }
    HandOffPump(const HandOffPump&) = delete;
    HandOffPump& operator=(const HandOffPump&) = delete;

    int SendBusy(Ze_CommParam* request, int busy) {
        return static_cast<int>(
            osl::SendMessage(pump, kMsgBusy, static_cast<osl::WPARAM>(busy), reinterpret_cast<osl::LPARAM>(request)));
    }
    int SendDeliver(Ze_CommParam* request) {
        return static_cast<int>(osl::SendMessage(pump, kMsgDeliver, 0, reinterpret_cast<osl::LPARAM>(request)));
    }
    int PostRelease(Ze_CommParam* request) {
        return osl::PostMessage(pump, kMsgRelease, static_cast<osl::WPARAM>(request->GetSerial()),
                                reinterpret_cast<osl::LPARAM>(request));
    }

    // Runs the message loop until done() holds or the time is up.
    bool PumpUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds limit = std::chrono::milliseconds(2000)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            osl::MSG message;
            while (osl::PeekMessage(&message, nullptr, 0, 0, osl::PM_REMOVE))
                osl::DispatchMessage(&message);
            osl::Sleep(1);
        }
        return true;
    }

    // Lets messages that are on their way arrive.
    void PumpBriefly() {
        PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    }

    osl::HWND pump = nullptr;
    std::vector<std::string> trail;
    int busyCount = 0;

private:
    static osl::LRESULT PumpProc(osl::HWND window, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
        auto* self = reinterpret_cast<HandOffPump*>(osl::GetWindowLongPtr(window, osl::GWL_USERDATA));
        auto* request = reinterpret_cast<Ze_CommParam*>(lParam);
        if (self == nullptr)
            return osl::DefWindowProc(window, message, wParam, lParam);
        switch (message) {
        case kMsgBusy: self->CountBusy(request->GetSerial(), wParam != 0); return 1;
        case kMsgDeliver: self->m_manager.RunMainThread(request); return 1;
        case kMsgRelease:
            if (self->m_manager.IsLiveRequest(request, static_cast<unsigned long>(wParam))) {
                self->trail.push_back("release");
                self->m_manager.DeleteCommParam(request);
            }
            return 0;
        default: return osl::DefWindowProc(window, message, wParam, lParam);
        }
    }

    // Each request counts once, as the program's window counts it.
    void CountBusy(unsigned long serial, bool busy) {
        const auto found = std::find(m_busy.begin(), m_busy.end(), serial);
        if (busy == (found != m_busy.end()))
            return;
        if (busy)
            m_busy.push_back(serial);
        else
            m_busy.erase(found);
        busyCount = static_cast<int>(m_busy.size());
        trail.push_back(busy ? "busy1" : "busy0");
    }

    Ze_CacheMng& m_manager;
    std::vector<unsigned long> m_busy;
};

// A context whose hand-offs go through the pump window. Context is the
// test context it extends.
template <class Context>
class HandOffOps : public Context, public HandOffPump {
public:
    explicit HandOffOps(Ze_CacheMng& manager) : HandOffPump(manager) {}

    int SetCommBusy(Ze_CommParam* request, int busy) override { return SendBusy(request, busy); }
    int SetEventThreadParam(Ze_CommParam* request) override { return SendDeliver(request); }
    int SetEventThreadDeleteParam(Ze_CommBase*, Ze_CommParam* request) override { return PostRelease(request); }
};

using HandOffContext = HandOffOps<StubContext>;

// A requester that notes each delivery, with the request's result code.
class RecordingRequester : public Ze_CommBase {
public:
    explicit RecordingRequester(std::vector<std::string>& trail) : m_trail(trail) {}
    void SetStream(Ze_CommParam* request) override { Note("stream", *request); }
    void SetDSList(Ze_CommParam* request) override { Note("dslist", *request); }
    void SetNextData(Ze_CommParam* request) override { Note("next", *request); }

    std::vector<int> codes;
    std::vector<std::string> bodies;
    // When set, the receiver marks the request stopped during delivery.
    int stopOnDelivery = 0;

private:
    void Note(const char* what, Ze_CommParam& request) {
        m_trail.push_back(what);
        codes.push_back(request.result.GetLastCode());
        const char* data = request.reply;
        bodies.emplace_back(data != nullptr ? data : "", static_cast<std::size_t>(request.reply.GetLength()));
        if (stopOnDelivery)
            request.result = ze_ErrStopToUser;
    }
    std::vector<std::string>& m_trail;
};

// The loop adapter host of the request tests; making the adapter must
// succeed, and Connect also gives the manager its data groups.
class LoopAdapterSetup : public LoopAdapterHost {
public:
    LoopAdapterSetup(const char* prefix, const char* pluginDir, Settings settings = {})
        : LoopAdapterHost(prefix, pluginDir, settings) {
        EXPECT_EQ(createdCode, 0);
    }
    void Connect(Ze_CacheMng& manager, Ze_AppGroupList& dataGroups) {
        LoopAdapterHost::Connect(manager);
        manager.SetDataGroupList(&dataGroups);
    }
};
