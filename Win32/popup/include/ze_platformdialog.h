// Ze_PlatformDialog: a popup window that shows a form of its own on top of
// the main window. It owns the container of its form, downloads the form
// by URL as that container's requester, keeps its size locked to the form,
// and takes its own requests' hand-offs and busy counting apart from the
// main window's. Keys, notifications and the form's events follow the rules
// every form window shares (ze_win32formkeys.h). A modal one lives in the
// opener's frame and runs its own loop, so that its key rules see every
// message; a modeless one owns itself and goes when its window is
// destroyed.
#pragma once

#include <memory>

#include "osl/appfw/dialog.h"
#include "ze_busy_count.h"
#include "ze_commbase.h"
#include "ze_context_ref.h"
#include "ze_popupfactory.h"
#include "ze_popupwindowlist.h"
#include "ze_win32container.h"
#include "ze_win32formkeys.h"
#include "ze_win32handoffreceiver.h"

class Ze_PlatformDialog : public osl::CDialog, public Ze_CommBase, public Ze_PopupWindow {
public:
    // The popup's container shares the opener's shell and application and
    // has the opener as parent context.
    Ze_PlatformDialog(Ze_Win32Container& opener, const Ze_PopupRequest& request);
    ~Ze_PlatformDialog() override;

    // Modal run over parent's top-level window, which is disabled
    // meanwhile; answers IDOK or IDCANCEL as the popup ended, -1 when its
    // window cannot be made or the run ends without an end (WM_QUIT, the
    // window destroyed from outside).
    osl::LONG_PTR RunModal(osl::HWND parent);
    // Modeless: the popup takes ownership of itself, joins ownerList and
    // shows its window; false (self not taken) when the window cannot be
    // made.
    static bool OpenModeless(std::unique_ptr<Ze_PlatformDialog> popup, Ze_PopupWindowList& ownerList, osl::HWND parent);

    Ze_Win32Container& Container() noexcept { return m_container; }
    const Ze_BusyCount& Busy() const noexcept { return m_busy; }
    // The brush the popup answers its dialog and scroll-bar colour requests
    // with: the form's background.
    osl::HBRUSH BackgroundBrush() const noexcept { return m_background.Brush(); }

    // Return, Escape, Tab, Alt and forwarding to the focused control, for
    // messages of the popup and the windows inside it; what the rules leave
    // goes to the dialog's standard handling, except Return, Escape and Tab.
    osl::BOOL PreTranslateMessage(osl::MSG* message) override;

    // ---- Ze_PopupWindow
    Ze_Win32Container* GetPopupContainer() const override;
    osl::HWND GetPopupHandle() const override { return m_hWnd; }
    // The list's end of the popup: its opener ends (see EndWithOpener).
    void DestroyPopupWindow() override { EndWithOpener(); }
    void LeaveList() override { m_ownerList = nullptr; }

    // ---- Ze_CommBase: the form arrives
    void SetStream(Ze_CommParam* request) override;
    void SetDSList(Ze_CommParam*) override {}
    void SetNextData(Ze_CommParam*) override {}

protected:
    // Starts the download of the form; the reply comes to SetStream. A
    // popup fed in another way (a test's bytes) replaces it.
    virtual Ze_Result RequestForm(const Ze_WString& url);
    osl::BOOL OnInitDialog() override;
    osl::LRESULT WindowProc(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;
    void PostNcDestroy() override;
    // A modal popup's OK and Cancel end its run.
    void OnOK() override;
    void OnCancel() override;

private:
    // The frame around the form: dialog frames and, with a title, caption.
    osl::SIZE FrameSize() const;
    // Gives the window the outer size, at the asked position or centred on
    // the parent within its rectangle.
    void Place(int width, int height);
    // The form's size plus the frame; false without a form.
    bool WantedOuterSize(osl::SIZE& size);
    // Starts the download of url; a failure is reported with the URL.
    void StartDownload(const Ze_WString& url);
    // The form's client rectangle, colours and caption after it is built.
    void ApplyForm();
    // The unload script agrees to close.
    bool UnloadAgrees();
    // Destroys the window; while a frame of the popup's form is on the
    // stack (its own handler closed it, or pumps messages after Close) the
    // popup is hidden and withdrawn now and destroyed once that frame has
    // returned.
    void EndWindow();
    // The popup ends because the form that opened it ends. Its form hears
    // its unload once, which it cannot refuse, once no frame of the
    // opener's window is on the stack (at once when none is) and before the
    // opener is freed; until then the popup is hidden, its downloads stop
    // and its script hears nothing. A modal popup, whose loop is such a
    // frame itself, hears it at once and its run ends.
    void EndWithOpener();
    // The unload, counted as a frame of the opener's window so that what
    // the handler ends there waits too (an unload already running for a
    // close is not heard again); then the popup lets go of the opener, a
    // handler of its own still on the stack stops at its next statement,
    // and the window goes.
    void HearUnloadAndEnd();
    void OnPlatformClose(osl::WPARAM wParam);
    void OnReload(osl::LPARAM lParam);
    void OnCommStatus(osl::WPARAM wParam, osl::LPARAM lParam);
    void OnSizeLock();
    // The form goes before the window, whose destruction would leave its
    // components' windows to go with it while their objects are freed
    // inside it: requests stopped, the popups opened here ended, the
    // container freed. Once; the window's end runs it when no one did.
    void EndForm();
    void OnWindowDestroy() { EndForm(); }
    Ze_CacheMng* CacheManager() const;
    // Whether the popup's end has begun (closed, its opener ended, its
    // modal run ended or its form freed): a form download arriving then is
    // dropped.
    bool HasEnded() const noexcept { return m_modalEnded || m_endWaits || m_openerEnded || m_formEnded; }
    // Stops the popup's own requests (its form download among them).
    void StopRequests();
    // Ends a modal run with code.
    void EndModal(int code);
    void RunModalLoop();
    // The form's events of the popup's own messages; true when handled with
    // the answer in answer.
    bool HandleFormMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam, osl::LRESULT& answer);
    // The dial-up messages go on to the main window, which holds the one
    // waiting worker of the application.
    bool RelayDialup(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam, osl::LRESULT& answer);
    void FireKeyDown(osl::WPARAM key);
    void OnPopupMove();
    void OnPopupActivate(osl::WPARAM state);
    void OnPopupSetFocus();
    void OnPopupKillFocus(osl::HWND gaining);
    // The form's colours, its disabled ones while it is disabled.
    void TakeFormColours();
    // Every request of the application stops (Escape).
    void StopAllRequests();

    const Ze_Win32Shell& m_shell;
    Ze_PlatformGlobal* m_application;
    // The form that opened the popup, told when the popup's form ends: its
    // script's call sites may have resolved the popup by its form id.
    Ze_ContextRef m_opener;
    Ze_Win32Container m_container;
    Ze_PopupRequest m_request;
    int m_modal = 1;
    Ze_BusyCount m_busy;
    Ze_Win32HandoffReceiver m_receiver{nullptr};
    Ze_PopupWindowList* m_ownerList = nullptr;
    Ze_FormKeys m_keys{[this] {
        StopAllRequests();
    }};
    Ze_FormBackground m_background;
    bool m_modalEnded = false;
    osl::LONG_PTR m_modalResult = -1;
    // EndWindow waits for the stack.
    bool m_endWaits = false;
    // EndWithOpener ran.
    bool m_openerEnded = false;
    // EndForm ran.
    bool m_formEnded = false;
    // The form's unload handler runs (UnloadAgrees).
    bool m_unloadRunning = false;
    // A modeless popup's hold on itself, let go when its window is gone.
    std::unique_ptr<Ze_PlatformDialog> m_self;
};
