// Ze_Win32Container: the program's container. One runs the main form view,
// one each popup and one each hosted child context. It supplies every
// operation the platform library leaves to the program, on top of osl, so
// it runs the same headless and on a display. Operations that need the
// request engine or popup windows hand nothing on yet and say so.
#pragma once

#include <mutex>

#include "osl/kernel/thread.h"
#include "ze_container.h"
#include "ze_popupfactory.h"
#include "ze_popupwindowlist.h"
#include "ze_win32shell.h"

class Ze_Win32Container : public Ze_Container {
public:
    // shell is the program's side; it must outlive the container.
    explicit Ze_Win32Container(const Ze_Win32Shell& shell);
    ~Ze_Win32Container() override;

    // Records the window that shows the form, then the context's
    // InitContainer.
    Ze_Result InitContainer(osl::HWND window, const Ze_WString& path, const Ze_NamedStrList* attributes);
    using Ze_Context::InitContainer;
    // InitContainer with the application's component path and the
    // attributes of its definition's Container element (none when it has
    // none), so components load from the component folder.
    Ze_Result InitContainerForApplication(osl::HWND window);
    // 1 when the dial-up phone book has an entry of that name (any case).
    int HasPhoneBookEntry(const Ze_WString& name);
    // A tick of the timer id on the container's window: the form's OnTimer.
    void OnTimerTick(int id);
    // The program's first busy request starts (1) or its last one ends (0):
    // the mouse is captured or released and the form's OnCommunication runs.
    void OnCommunication(int busy);
    // Another program sent text: the form's OnCopyData with it and the
    // byte count it came with.
    void OnCopyData(const Ze_WString& text, int bytes);
    // The window that shows the form became active (1) or inactive (0):
    // the activation flag becomes 0 or 1 and the form's OnActivate or
    // OnDeactivate runs.
    void OnActivation(int active);
    // 1 while the form's window is inactive or busy, 0 once it is active.
    int GetActivationFlag() const noexcept { return m_activationFlag; }
    void SetActivationFlag(int flag) noexcept { m_activationFlag = flag; }
    // Whether the dial-up phone book has the entry: HasPhoneBookEntry, under
    // the name plug-ins call.
    virtual int IsRasEntry(const Ze_WString& name) { return HasPhoneBookEntry(name); }

    const Ze_WString& GetId() const noexcept { return m_id; }
    // The id the form answers to from its opener: the container's id when
    // set, else the id of its form component (empty without a form).
    Ze_WString FormId() const;
    void SetId(const Ze_WString& id) { m_id = id; }
    const Ze_Variant& GetCloseValue() const noexcept { return m_closeValue; }
    int IsDialling() const noexcept { return m_dialling; }
    // The popup window that shows this container's form sets these when it
    // initialises: its requests then report to that window.
    void SetPopupFlag(int popup) noexcept { m_popup = popup; }
    int GetTitleFlag() const noexcept { return m_titleFlag; }
    void SetTitleFlag(int title) noexcept { m_titleFlag = title; }
    // The program's side, which the popups opened from here share.
    const Ze_Win32Shell& Shell() const noexcept { return m_shell; }
    // The popup windows opened from this container and still open.
    Ze_PopupWindowList& GetPopupList() noexcept { return m_popups; }

    // ---- the context's operations
    Ze_Result GetContextPath(Ze_WString& path) override;
    Ze_Result FireDefaultButton(osl::HWND focus) override;
    Ze_Result FireEscapeButton(osl::HWND focus) override;
    osl::COLORREF GetDefaultDisableBKColor() override;
    osl::COLORREF GetDefaultDisableColor() override;
    osl::COLORREF GetDefaultBKColor() override;
    osl::COLORREF GetDefaultColor() override;
    Ze_FontInfo* GetDefaultFontInfo() override;
    Ze_ComponentWrapper* GetLastTabComponent() override;
    Ze_ComponentWrapper* GetFirstTabComponent() override;
    Ze_Result OnStateChanged(int state) override;
    void DrawComponents(osl::HDC hdc, int dx, int dy) override;
    osl::HFONT GetFormFont() override;
    osl::HWND GetFocusHandle() override;
    void SetFocusHandle(osl::HWND window) override;
    int IsPopupWindow() override;
    void SetFrameInfo(int a, int b) override;
    void SetStatus(const Ze_WString& status) override;
    void SetTitle(const Ze_WString& title) override;
    Ze_Result CheckConnection(int anyEntry) override;
    Ze_Result Connect(Ze_Thread* worker) override;
    void ForgetDialupWaiter(Ze_Thread& worker) override;
    // The shell's limit when it sets one, else the context's.
    std::uint32_t DialupWaitMs() override;
    Ze_Result Reserved40(Ze_Component* component, unsigned flags, osl::POINT point) override;
    Ze_Result Disconnect() override;
    void Alert(const Ze_WString& text) override;
    void ShowError(tag_ZE_ERRORMSG* report, int live) override;
    int SetTimer(const Ze_Variant& id, const Ze_Variant& elapse) override;
    int KillTimer(const Ze_Variant& id) override;
    int SetWaitCursor(int on) override;
    int SetCommBusy(Ze_CommParam* request, int busy) override;
    int CallMainWndCallBack(Ze_ProtocolObject* object, void* argument) override;
    int SetEventThreadParam(Ze_CommParam* request) override;
    void OutputMessage(const Ze_WString& line) override;
    void Reserved56() override;
    void Reserved57() override;
    Ze_Context* CreateChildContext(Ze_ExprContext* parent, const Ze_WString& id, osl::HWND window) override;
    int DestroyChildContext(Ze_Context* child) override;
    void Clear() override;
    void Withdraw() override;
    void EndPopupsWithin() override;
    void FreeSubObject() override;
    osl::HWND GetWindowHandle() override;
    Ze_Result UpdateFormRect() override;
    int SetEventThreadDeleteParam(Ze_CommBase* requester, Ze_CommParam* request) override;
    Ze_WString GetReg(const Ze_WString& key) override;
    int SetReg(const Ze_WString& key, const Ze_WString& value) override;
    Ze_Result Close(const Ze_Variant& value) override;

    // ---- the container's operations
    int FindPopupVarType(const Ze_WString& name) override;
    Ze_ExprContext* FindPopupContext(const Ze_WString& name) override;
    void RenewPopupNames() noexcept override;
    void Dialog(const Ze_WString& url, const Ze_WString& argument, int width, int height, Ze_WString options, int left,
                int top, Ze_Variant& ret) override;
    Ze_ComponentWrapper* GetNextComponent() override;
    Ze_ComponentWrapper* GetPrevComponent() override;
    Ze_ComponentWrapper* GetCurrentComponent() override;
    int ReleaseCapture() override;
    osl::HWND SetCapture() override;
    void OptionDialog(Ze_Variant& ret) override;
    Ze_Result DeleteCacheAll() override;
    Ze_Result ResetCache() override;
    Ze_Result Open(const Ze_WString& url, const Ze_WString& argument, int width, int height, Ze_WString options,
                   int left, int top) override;
    Ze_Result NewWindow(Ze_WString url) override;
    int Play(const Ze_WString& path) override;
    void Confirm(const Ze_WString& text, Ze_Variant& ret) override;
    int GoURL(const Ze_Variant& url, Ze_Variant& ret) override;
    void ExecBrowser(const Ze_Variant& url, Ze_Variant& ret) override;
    void ExecShell(const Ze_Variant& url, Ze_Variant& ret) override;
    int Reload() override;
    int MoveMainWindow(int left, int top, int right, int bottom) override;
    void SaveWindowRect() override;
    int Idle() override;
    Ze_Result SetScroll(int x, int y) override;
    int GetHScroll() override;
    int GetVScroll() override;
    void UserNotify(int id, const char16_t* message) override;
    void PrintScreen() override;
    int ClientToScreenX(const Ze_Variant& component, int x) override;
    int ClientToScreenY(const Ze_Variant& component, int y) override;
    int ScreenToClientX(const Ze_Variant& component, int x) override;
    int ScreenToClientY(const Ze_Variant& component, int y) override;
    void Reserved143() override;
    Ze_Result ExecProc(const Ze_WString& exe, const Ze_WString& command) override;
    void InitSession() override;
    void CloseSession() override;
    void LoadMenu(const Ze_WString& name) override;
    void UnloadMenu() override;
    void TrackPopupMenu(const Ze_WString& datasetId, const Ze_WString& levelColumn, const Ze_WString& menuIdColumn,
                        const Ze_WString& textColumn, const Ze_WString& statusColumn, const Ze_WString& imageColumn,
                        int x, int y, const Ze_WString& callback, const Ze_Variant& object, int row, int cell) override;

protected:
    const Ze_Win32Shell& GetShell() const noexcept { return m_shell; }
    // The main window, else the active window.
    osl::HWND MainWindow() const;
    // The pump window, else the main window, else the active window.
    osl::HWND PumpWindow() const;
    // The title of a box: the form's title, else the main window's text.
    Ze_WString BoxTitle();
    // The container's window, else the main window.
    osl::HWND BoxOwner();
    // Where a worker's hand-off goes: the popup's own window, else the main
    // window (busy) or the pump window; the active window when that is
    // null; null when there is none.
    osl::HWND HandOffWindow(bool busy) const;
    // Where the dial-up messages go and its boxes are owned: a popup's own
    // window, else the main window, else the container's window.
    osl::HWND DialupWindow() const;

private:
    // The popup's request for Dialog and Open: options, sizes and parent.
    Ze_PopupRequest MakePopupRequest(const Ze_WString& url, const Ze_WString& argument, int width, int height,
                                     const Ze_WString& options, int left, int top, bool modal);
    // Close of a sub-form (see Close).
    Ze_Result CloseSubForm();
    // Fires the OnClick of a button wrapper that has a window.
    static Ze_Result FireButton(Ze_ComponentWrapper* button);
    // The window of the component a variant holds, null without one.
    static osl::HWND ComponentWindow(const Ze_Variant& component);
    // 1 when the wrapper is a tab stop.
    static int IsTabStop(Ze_ComponentWrapper* wrapper);
    // The component of window among this context's wrappers, or null.
    Ze_ComponentWrapper* WrapperOfWindow(osl::HWND window);

    const Ze_Win32Shell& m_shell;
    Ze_WString m_id;
    osl::HWND m_window = nullptr;
    osl::HWND m_focus = nullptr;
    Ze_Variant m_closeValue;
    int m_popup = 0;
    int m_dialling = 0;
    int m_titleFlag = 1;
    int m_activationFlag = 0;
    Ze_FontInfo m_defaultFont;
    std::mutex m_dialupLock;
    // The user-interface thread: containers are made there.
    osl::DWORD m_uiThread = osl::GetCurrentThreadId();
    Ze_PopupWindowList m_popups;
};
