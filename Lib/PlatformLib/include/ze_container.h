// Ze_Container: the form context that forms run in. It creates components
// from plug-in libraries through component wrappers and keeps the default
// and escape buttons of its form. The program derives its own container from
// it and supplies the operations that concern windows.
#pragma once

#include "ze_context.h"

class Ze_Container : public Ze_Context {
public:
    Ze_Container() = default;
    // Clears through the container's own Clear.
    ~Ze_Container() override;

    // Creates the component id through a new wrapper: 0x83b01016 when the id
    // is in use (any case), 0x83b03022 when no library made the object.
    Ze_Result CreateComponent(const Ze_WString& id, const Ze_WString& name, const Ze_WString& typeName,
                              const Ze_NamedStrList* attributes, const Ze_DOMElement* contents,
                              const Ze_WString* persistData, int controlId) override;
    using Ze_Context::CreateComponent;
    // Forgets the buttons, then the context's Clear.
    void Clear() override;
    // Forgets the default or escape button when its component goes.
    Ze_Result DestroyComponent(const Ze_WString& id) override;

    // Evaluates text as an expression of the script language; a failure is
    // reported with the source "VelmoScript".
    virtual Ze_Variant CallScript(Ze_WString& text);
    virtual int GetRowPosition();
    virtual void ExecUpdater();

    // ---- supplied by the program's container
    // 64 when a popup of that form id is open, else 1000.
    virtual int FindPopupVarType(const Ze_WString& name) = 0;
    virtual Ze_ExprContext* FindPopupContext(const Ze_WString& name) = 0;
    // A modal popup; ret gets its close value.
    virtual void Dialog(const Ze_WString& url, const Ze_WString& argument, int width, int height, Ze_WString options,
                        int left, int top, Ze_Variant& ret) = 0;
    virtual Ze_ComponentWrapper* GetNextComponent() = 0;
    virtual Ze_ComponentWrapper* GetPrevComponent() = 0;
    virtual Ze_ComponentWrapper* GetCurrentComponent() = 0;
    virtual int ReleaseCapture() = 0;
    virtual osl::HWND SetCapture() = 0;
    virtual void OptionDialog(Ze_Variant& ret) = 0;
    virtual Ze_Result DeleteCacheAll() = 0;
    virtual Ze_Result ResetCache() = 0;
    // A modeless popup; -1 when it cannot be made.
    virtual Ze_Result Open(const Ze_WString& url, const Ze_WString& argument, int width, int height, Ze_WString options,
                           int left, int top) = 0;
    virtual Ze_Result NewWindow(Ze_WString url) = 0;
    virtual int Play(const Ze_WString& path) = 0;
    // ret 1 for OK, else 0.
    virtual void Confirm(const Ze_WString& text, Ze_Variant& ret) = 0;
    virtual int GoURL(const Ze_Variant& url, Ze_Variant& ret) = 0;
    virtual void ExecBrowser(const Ze_Variant& url, Ze_Variant& ret) = 0;
    virtual void ExecShell(const Ze_Variant& url, Ze_Variant& ret) = 0;
    virtual int Reload() = 0;
    virtual int MoveMainWindow(int left, int top, int right, int bottom) = 0;
    virtual void SaveWindowRect() = 0;
    // Dispatches every waiting message; 0.
    virtual int Idle() = 0;
    virtual Ze_Result SetScroll(int x, int y) = 0;
    virtual int GetHScroll() = 0;
    virtual int GetVScroll() = 0;
    virtual void UserNotify(int id, const char16_t* message) = 0;
    virtual void PrintScreen() = 0;
    virtual int ClientToScreenX(const Ze_Variant& component, int x) = 0;
    virtual int ClientToScreenY(const Ze_Variant& component, int y) = 0;
    virtual int ScreenToClientX(const Ze_Variant& component, int x) = 0;
    virtual int ScreenToClientY(const Ze_Variant& component, int y) = 0;
    virtual void Reserved143() = 0;
    virtual Ze_Result ExecProc(const Ze_WString& exe, const Ze_WString& command) = 0;
    virtual void InitSession() = 0;
    virtual void CloseSession() = 0;
    virtual void LoadMenu(const Ze_WString& name) = 0;
    virtual void UnloadMenu() = 0;
    // A popup menu of the dataset's rows; a chosen item runs callback.
    virtual void TrackPopupMenu(const Ze_WString& datasetId, const Ze_WString& levelColumn,
                                const Ze_WString& menuIdColumn, const Ze_WString& textColumn,
                                const Ze_WString& statusColumn, const Ze_WString& imageColumn, int x, int y,
                                const Ze_WString& callback, const Ze_Variant& object, int row, int cell) = 0;

    Ze_ComponentWrapper* GetDefaultButton() const noexcept { return m_defaultButton; }
    Ze_ComponentWrapper* GetEscapeButton() const noexcept { return m_escapeButton; }

private:
    Ze_ComponentWrapper* m_defaultButton = nullptr;
    Ze_ComponentWrapper* m_escapeButton = nullptr;
};
