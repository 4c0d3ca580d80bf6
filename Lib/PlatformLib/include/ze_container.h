// Ze_Container: the form context that forms run in. It creates components
// from plug-in libraries through component wrappers and keeps the default
// and escape buttons of its form, and answers the script engine's questions
// about names (container_names.cpp). The program derives its own container
// from it and supplies the operations that concern windows.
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

    // ---- names of the form's script. The scope words "Global" and "shared"
    // (the application), "window" (the window context) and "Parent" come
    // first; then the form, its components, datasets, the application's
    // adapters, the script's globals, the group, application and shared
    // variables and open popups; what this container does not know, its
    // parent context answers. Names are compared without regard to case.
    int IsValidComponent(Ze_VarObjectBase* object) const override;
    // The form component.
    Ze_VarObjectBase* GetSelfComponent() override;
    int GetVarType(const Ze_WString& name, Ze_ExprObjInfo& info) override;
    // 3 a script function, 2 a built-in function (for a sub-form, its
    // host's script function or host-bound function of that name first), 1
    // a method of the form, else the parent's answer; at the top 2 for a
    // function of an extension service, else 1000.
    int GetMethodType(const Ze_WString& name, Ze_ExprObjInfo& info) override;
    // Runs the built-in function name, else the first extension service's
    // function of that name; 1010 when nobody provides it. The caller is
    // not used (container_builtins.cpp).
    Ze_Result GetExtFuncValue(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret,
                              Ze_ExprContext* caller) override;
    int GetReserved(const Ze_WString& name, Ze_Variant& value) override;
    Ze_ExprDataset* GetDefaultDataset() override;
    // The dataset component of that id here or above; null when none.
    Ze_ExprDataset* GetDataset(const Ze_WString& id) override;
    Ze_Result GetVarValue(const Ze_WString& name, Ze_Variant& value) override;
    // Sets an existing variable only; 1000 when nobody has the name.
    Ze_Result SetVarValue(const Ze_WString& name, const Ze_Variant& value, int create) override;
    void AddVariableListChain(Ze_VariableListChain& chain) override;
    // 0x83b03120 with the name when no script up the chain has it.
    Ze_Result GetScriptFuncValue(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret) override;
    Ze_ExprContext* GetChildContext(const Ze_WString& name) override;
    Ze_VarObjectBase* GetComponent(const Ze_WString& name) override;
    // Reported through the window context once its form is made.
    void OnRunTimeError(const Ze_Result& result) override;

    // Evaluates text as an expression of the script language; a failure is
    // reported with the source "VelmoScript".
    virtual Ze_Variant CallScript(Ze_WString& text);
    // Deletes the cache file of url ("prefix::path", nothing without a
    // prefix) with the suffix: formFile 1 a form or script file of the
    // application group, else a dataset reply of the data group.
    virtual void DeleteCacheFile(Ze_WString& url, Ze_WString& suffix, int formFile);
    virtual int GetRowPosition();
    // A hook for a derived container: success, nothing done
    // (container_hooks.cpp).
    virtual Ze_Result FireRButtonDown(osl::HWND window, unsigned flags, osl::POINT point);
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

protected:
    // Writes value into the cell (row, column index) of the dataset id here
    // or above; the dataset's answer is not examined. 0x83b03150 with the id
    // when there is no such dataset (container_hooks.cpp).
    virtual Ze_Result SetColumn(const Ze_WString& datasetId, int row, int column, const Ze_Variant& value);

private:
    // 1 when name is a scope word; context gets what it names (null for
    // "Parent" at the top or "Global" without an application).
    int FindScope(const Ze_WString& name, Ze_ExprContext*& context);
    // The form's own child component of that id, or null.
    Ze_Component* FindFormChild(const Ze_WString& name);
    // The component of the wrapper of that id, here or above, or null.
    Ze_Component* FindWrapperComponent(const Ze_WString& name);
    // The component of the application's adapter of that id, or null.
    Ze_Component* FindAdapterComponent(const Ze_WString& name) const;
    // Kind 16 for a variable of the group, application or shared lists.
    int FindListVariable(const Ze_WString& name, Ze_ExprObjInfo& info);
    // 1 when an extension service of the application provides name.
    int IsExtensionFunction(const Ze_WString& name) const;

    Ze_ComponentWrapper* m_defaultButton = nullptr;
    Ze_ComponentWrapper* m_escapeButton = nullptr;
};
