// Inert versions of the program operations that the form tests do not
// look at (dial-up, timers, settings, thread hand-off, popups, ...), so
// that each test context or container only writes the operations it
// records. StubContextOps fills a context's, StubContainerOps a
// container's as well.
#pragma once

#include "ze_container.h"

// Gives a test class bodies that do nothing, so that it becomes a concrete type without writing
// out a long list of virtual functions. Both templates derive from their Base parameter, so the
// same bodies can sit on whatever context or container class the caller names. StubContainerOps
// puts StubContextOps between itself and Base, which lets one instantiation answer both sets. The
// bodies keep no state and do not call each other, so their answers do not depend on the order of
// calls.
template <class Base>
class StubContextOps : public Base {
public:
    Ze_ComponentWrapper* GetLastTabComponent() override { return nullptr; }
    Ze_ComponentWrapper* GetFirstTabComponent() override { return nullptr; }
    osl::HWND GetFocusHandle() override { return nullptr; }
    void SetFocusHandle(osl::HWND) override {}
    int IsPopupWindow() override { return 0; }
    void SetFrameInfo(int, int) override {}
    Ze_Result CheckConnection(int) override { return {}; }
    Ze_Result Connect(Ze_Thread*) override { return {}; }
    Ze_Result Disconnect() override { return {}; }
    void Alert(const Ze_WString&) override {}
    // No timer is kept behind the 0, so this stub raises no timer event. A test that needs one has
    // to override SetTimer itself.
    int SetTimer(const Ze_Variant&, const Ze_Variant&) override { return 0; }
    int KillTimer(const Ze_Variant&) override { return 0; }
    // Answers 1, unlike the other int operations of this template, which answer 0.
    int SetWaitCursor(int) override { return 1; }
    int SetCommBusy(Ze_CommParam*, int) override { return 0; }
    int CallMainWndCallBack(Ze_ProtocolObject*, void*) override { return 0; }
    int SetEventThreadParam(Ze_CommParam*) override { return 0; }
    void Reserved56() override {}
    void Reserved57() override {}
    int SetEventThreadDeleteParam(Ze_CommBase*, Ze_CommParam*) override { return 0; }
    // Empty whatever was passed to SetReg, which drops its value: a setting written through these
    // stubs cannot be read back.
    Ze_WString GetReg(const Ze_WString&) override { return {}; }
    int SetReg(const Ze_WString&, const Ze_WString&) override { return 0; }
};

// Because Base is a template parameter, the override specifiers are checked when a test
// instantiates the class. A changed signature in the real container then stops the build instead
// of leaving an unrelated function here.
template <class Base>
class StubContainerOps : public StubContextOps<Base> {
public:
    int FindPopupVarType(const Ze_WString&) override { return 1000; }
    Ze_ExprContext* FindPopupContext(const Ze_WString&) override { return nullptr; }
    // The variant for the answer is left as the caller passed it, as in Confirm, OptionDialog and
    // GoURL below.
    void Dialog(const Ze_WString&, const Ze_WString&, int, int, Ze_WString, int, int, Ze_Variant&) override {}
    Ze_ComponentWrapper* GetNextComponent() override { return nullptr; }
    Ze_ComponentWrapper* GetPrevComponent() override { return nullptr; }
    Ze_ComponentWrapper* GetCurrentComponent() override { return nullptr; }
    int ReleaseCapture() override { return 0; }
    osl::HWND SetCapture() override { return nullptr; }
    void OptionDialog(Ze_Variant&) override {}
    Ze_Result DeleteCacheAll() override { return {}; }
    Ze_Result ResetCache() override { return {}; }
    // Fails with -1, while NewWindow below returns a default result.
    Ze_Result Open(const Ze_WString&, const Ze_WString&, int, int, Ze_WString, int, int) override {
        return Ze_Result(-1);
    }
    Ze_Result NewWindow(Ze_WString) override { return {}; }
    int Play(const Ze_WString&) override { return 0; }
    void Confirm(const Ze_WString&, Ze_Variant&) override {}
    int GoURL(const Ze_Variant&, Ze_Variant&) override { return 0; }
    void ExecBrowser(const Ze_Variant&, Ze_Variant&) override {}
    void ExecShell(const Ze_Variant&, Ze_Variant&) override {}
    int Reload() override { return 0; }
    int MoveMainWindow(int, int, int, int) override { return 0; }
    void SaveWindowRect() override {}
    int Idle() override { return 0; }
    Ze_Result SetScroll(int, int) override { return {}; }
    // Stays -1 after SetScroll too, since that call stores no position.
    int GetHScroll() override { return -1; }
    int GetVScroll() override { return -1; }
    void UserNotify(int, const char16_t*) override {}
    void PrintScreen() override {}
    // The four conversions return the coordinate unchanged, as if the client area began at the
    // screen's origin: x = 15 gives 15 in both directions.
    int ClientToScreenX(const Ze_Variant&, int x) override { return x; }
    int ClientToScreenY(const Ze_Variant&, int y) override { return y; }
    int ScreenToClientX(const Ze_Variant&, int x) override { return x; }
    int ScreenToClientY(const Ze_Variant&, int y) override { return y; }
    void Reserved143() override {}
    Ze_Result ExecProc(const Ze_WString&, const Ze_WString&) override { return Ze_Result(-1); }
    void InitSession() override {}
    void CloseSession() override {}
    void LoadMenu(const Ze_WString&) override {}
    void UnloadMenu() override {}
    void TrackPopupMenu(const Ze_WString&, const Ze_WString&, const Ze_WString&, const Ze_WString&, const Ze_WString&,
                        const Ze_WString&, int, int, const Ze_WString&, const Ze_Variant&, int, int) override {}
};
