// Ze_Context: the runtime of one form, and the outer name-resolution
// context of its script. This header holds the part of the class that the
// component base and the form component use: the form pointer, the state,
// the parent chain, fonts through the application object, component moves,
// events, bindings and the operations the program's container supplies.
// The virtual operations are declared in the order of the context's
// operation table, so that the class grows without reordering.
#pragma once

#include "osl/gdi/gdi_defs.h"
#include "osl/types.h"
#include "ze_exprcontext.h"
#include "ze_fontinfo.h"
#include "ze_result.h"
#include "ze_string.h"
#include "ze_variant.h"

class Ze_Component;
class Ze_DatasetComp;
class Ze_PlatformGlobal;
struct ZE_SENDMSG;
struct tag_ZE_ERRORMSG;

// Context states.
enum Ze_ContextState : int {
    ZE_CONTEXT_CLEARED = 0,
    ZE_CONTEXT_INITIALISING = 1,
    ZE_CONTEXT_LOADING = 2,
    ZE_CONTEXT_RUNNING = 3,
    ZE_CONTEXT_CLOSING = 4,
};

class Ze_Context : public Ze_ExprContext {
public:
    // Registers the context in the registry of script containers.
    Ze_Context();
    Ze_Context(const Ze_Context&) = delete;
    Ze_Context& operator=(const Ze_Context&) = delete;
    ~Ze_Context() override;

    // The path of the context; supplied by the container.
    Ze_Result GetContextPath(Ze_WString& path) override = 0;

    // ---- colours and fonts the program supplies
    virtual osl::COLORREF GetDefaultDisableBKColor() = 0;
    virtual osl::COLORREF GetDefaultDisableColor() = 0;
    virtual osl::COLORREF GetDefaultBKColor() = 0;
    virtual osl::COLORREF GetDefaultColor() = 0;
    // A font information whose name and size are set.
    virtual Ze_FontInfo* GetDefaultFontInfo() = 0;
    // The form component's font handle, null without form.
    virtual osl::HFONT GetFormFont() = 0;

    // ---- component moves: widens the extent, then MoveComponent
    virtual void SuperMoveComponent(Ze_WString id, int left, int top, int width, int height);
    virtual void MoveComponent(Ze_WString id, int left, int top, int width, int height);

    // ---- the form window
    virtual void SetStatus(const Ze_WString& status) = 0;
    virtual void SetTitle(const Ze_WString& title) = 0;
    // A right click outside real mode.
    virtual Ze_Result Reserved40(Ze_Component* component, unsigned flags, osl::POINT point) = 0;
    virtual const char16_t* GetTitle();
    virtual osl::HWND GetWindowHandle() = 0;

    // ---- form services
    // Hands the new form font to the components.
    virtual void SetFont(Ze_FontInfo& info);
    // Writes an edited bound value into the dataset column.
    virtual Ze_Result FireOnChanged(const Ze_WString& componentId, const Ze_WString& datasetId,
                                    const Ze_WString& columnId, const Ze_Variant* value);
    // Runs the script function an event names.
    virtual Ze_Result FireEvent(ZE_SENDMSG* message);
    virtual void FireOnError(tag_ZE_ERRORMSG* report);
    virtual Ze_DatasetComp* GetDatasetComp(const Ze_WString& id);
    virtual Ze_DatasetComp* GetDatasetComp(const char16_t* id);
    virtual void* GetDesignedHandle();

    // ---- supplied by the program's container
    // Closes the form with value after the running script has returned.
    virtual Ze_Result Close(const Ze_Variant& value) = 0;

    // ---- application, form and state
    Ze_PlatformGlobal* GetPlatformGlobal() const noexcept { return m_application; }
    void SetPlatformGlobal(Ze_PlatformGlobal* application) noexcept { m_application = application; }
    Ze_Component* GetForm() const noexcept { return m_form; }
    Ze_Component* GetSafeForm() const noexcept { return m_form; }
    void Set_Form(Ze_Component* form) noexcept { m_form = form; }
    int GetState() const noexcept { return m_state; }
    void SetState(int state) noexcept { m_state = state; }
    int IsHostedChild() const noexcept { return m_hostedChild; }
    void SetHostedChild(int on) noexcept { m_hostedChild = on; }
    // Right-most and bottom-most edge of the components moved so far.
    int GetExtentRight() const noexcept { return m_extentRight; }
    int GetExtentBottom() const noexcept { return m_extentBottom; }

    // ---- parent chain
    // The parent context (the expression context's parent), or null.
    Ze_Context* GetParentContext() const;
    Ze_Context* GetTopContext();
    // Itself, or for a hosted child the nearest context up that is not one.
    Ze_Context* GetWindowContext();

    // ---- errors and bindings
    void FireOnError(const char16_t* source, Ze_Result& result);
    Ze_Result AddBind(const Ze_WString& datasetId, const Ze_WString& columnId, const Ze_WString& componentId,
                      const Ze_WString& propertyName, Ze_Context* context);
    Ze_Result DeleteBind(const Ze_WString& datasetId, const Ze_WString& columnId, const Ze_WString& componentId,
                         const Ze_WString& propertyName, Ze_Context* context);

    // ---- fonts through the application object (null / 0 without one)
    osl::HFONT CreateFont(const Ze_FontInfo& info);
    int DestroyFont(osl::HFONT font);

protected:
    Ze_WString m_title;

private:
    Ze_Component* m_form = nullptr;
    int m_hostedChild = 0;
    int m_extentRight = 0;
    int m_extentBottom = 0;
    int m_state = ZE_CONTEXT_CLEARED;
    Ze_PlatformGlobal* m_application = nullptr;
};
