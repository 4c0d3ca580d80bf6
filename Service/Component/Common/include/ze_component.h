// Ze_Component: the base of everything a form holds. It is a scriptable
// object (properties, methods and items by name), registers its class's
// property, method and event tables and answers the common ids; it is
// created from the attributes of its form element, fires events to its
// context, keeps a bound property in step with a dataset column, and drives
// its native window through an internal wrapper. Plug-in libraries derive
// from it across the library boundary, so the virtual operations keep a
// fixed order: first those of Ze_VarObjectBase, then the ones declared here.
#pragma once

#include <memory>
#include <vector>

#include "osl/gdi/gdi_defs.h"
#include "osl/types.h"
#include "ze_component_tables.h"
#include "ze_datasetevent.h"
#include "ze_expr.h"
#include "ze_fontinfo.h"
#include "ze_namedstr.h"
#include "ze_result.h"
#include "ze_string.h"
#include "ze_variant.h"
#include "ze_varobject.h"

class Ze_Context;
class Ze_ComponentWindow;
class Ze_DOMElement;
class Ze_ExprContext;
class Ze_XmlDOM;
class Ze_DatasetComp;

// Which of the four colours of a component.
enum Ze_ColorKind : int {
    ZE_COLOR_TEXT = 0,
    ZE_COLOR_BACK = 1,
    ZE_COLOR_DISABLED_TEXT = 2,
    ZE_COLOR_DISABLED_BACK = 3,
};

class Ze_Component : public Ze_VarObjectBase, public DatasetEvent {
public:
    Ze_Component();
    Ze_Component(const Ze_Component&) = delete;
    Ze_Component& operator=(const Ze_Component&) = delete;

    // ---- Ze_VarObjectBase (slots 0-13)
    void Destroy() override;
    Ze_VarObjectCtx* GetContainedContext() const override;
    Ze_WString GetID() const override;
    Ze_Result GetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                          Ze_Variant& out) override = 0;
    Ze_Result SetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                          const Ze_Variant& value) override = 0;
    Ze_Result CallMethod(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                         Ze_Variant& ret) override;
    int GetPropertyInfo(const char16_t* name, PropertyGetter& getter, PropertySetter& setter) override;
    int GetMethodInfo(const char16_t* name, MethodEntry& method) override;
    const char16_t* GetDefaultProp() override;
    int GetItemCount() const override;
    Ze_Result GetItem(int index, Ze_Variant& out) override;
    Ze_Result GetItem(const Ze_WString& name, Ze_Variant& out) override;
    int GetType() const override;
    void* GetInnerObject() const override;

    // ---- slots 14-77
    virtual ~Ze_Component();
    virtual Ze_Result InitObject(Ze_Context* context);
    virtual Ze_Result FreeObject();
    virtual Ze_Result FreeComponent();
    // Makes the native window (when the component has one) under
    // GetParentWnd with controlId, then calls CreateComponent(HWND).
    virtual Ze_Result CreateComponent(const char16_t* id, const Ze_NamedStrList* attrs, const Ze_DOMElement* element,
                                      int controlId, int designTime) = 0;
    virtual Ze_Result DestroyComponent();
    // kind 1 reads the property name, 2 writes it from args[0], 3 calls the
    // method name.
    virtual Ze_Result Action(const char16_t* name, int kind, const Ze_VariantList* args, Ze_Variant* ret) = 0;
    virtual Ze_Result LoadEnv(const Ze_NamedStrList* attrs);
    virtual Ze_Result InitComponent();
    virtual Ze_Result Redraw(int erase);
    virtual void Reload();
    virtual int FindComponent(Ze_VarObjectBase* component);
    virtual Ze_Component* FindComponent(const char16_t* id);
    virtual Ze_Result SetContents(Ze_WString& text);
    virtual Ze_Result SetContents(const Ze_DOMElement* element);
    virtual const Ze_XmlDOM* GetContents();
    virtual Ze_Result GetContents(Ze_WString& text);
    virtual Ze_Result SetPersistData(const Ze_WString* data);
    virtual Ze_WString GetPersistData();
    virtual Ze_Result EditPersistData(osl::HWND window);
    virtual Ze_Result OnDefaultProperty();
    virtual Ze_Result GetDefaultBorderValue(Ze_WString& border);
    virtual Ze_Result OnDraw(osl::HDC hdc, int x, int y);
    virtual Ze_Result OnDownLoadCompleted();
    virtual int CheckCanStartScript();
    virtual int CanStartScript();
    virtual int GetRealDisableBKColor();
    virtual int GetRealDisableColor();
    virtual int GetRealBKColor();
    virtual int GetRealColor();
    virtual int FindEvent(int id);
    virtual int FindEvent(const char16_t* name);
    virtual Ze_WString GetAfterText(const Ze_WString& text, unsigned ch, int selStart, int selEnd);
    virtual osl::RECT GetRelateRect();
    virtual osl::RECT GetAbsoluteRect();
    virtual const void* GetHandle();
    virtual Ze_ExprContext* GetChildContext(const Ze_WString& id);
    virtual Ze_Context* GetSelfContainer();
    virtual void MoveWindow(int x, int y, int width, int height);
    virtual void MoveWindow(const osl::RECT& newRect, const osl::RECT& oldRect);
    virtual void Focus();
    virtual void Refresh(int erase);
    virtual void ChangeFont();
    virtual Ze_FontInfo* GetFontInfo();
    virtual Ze_FontInfo* GetRealFontInfo(Ze_FontInfo& spec);
    virtual void SetHandle(void* handle);
    virtual Ze_Result FireDefaultKeyDownEvent(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);
    virtual Ze_Result FireDefaultRButtonDownEvent(Ze_Variant& sender, osl::POINT& point);
    virtual Ze_Result FireDefaultRButtonDownEvent(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);
    virtual Ze_Result FireDefaultMouseMoveEvent(Ze_Variant& sender, osl::POINT& point);
    virtual Ze_Result FireDefaultMouseMoveEvent(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);
    virtual Ze_Result FireDefaultMouseLeaveEvent(Ze_Variant& sender);
    virtual Ze_Result FireDefaultMouseLeaveEvent(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);
    virtual Ze_Result FireReservedEvent();
    virtual Ze_Result ReqCache(Ze_NamedStrList& list);
    virtual Ze_Result SaveXML(Ze_DOMElement& element, const char16_t* name);
    virtual void GetWorkArea(osl::SIZE& size) const;
    virtual void* GetFont() const;
    virtual osl::RECT GetRect();
    virtual osl::HWND GetParentWnd() const;
    virtual int GetBindEditable() const;
    virtual Ze_Result SetText(const Ze_Variant& value);
    virtual int CopyClipboard();
    // Writes what the user typed and the component still holds back (an
    // open cell editor) into its dataset, as leaving it would; the form
    // asks before its unload handlers run. Nothing here.
    virtual void CommitInput();

    // ---- DatasetEvent
    Ze_Result OnLoadCompleted(const char16_t* datasetId, int errorCode, const char16_t* errorMessage,
                              int reason) override;
    Ze_Result OnFail(const char16_t* datasetId, int errorCode, const char16_t* errorMessage) override;
    Ze_Result CanColumnChange(const char16_t* datasetId, const char16_t* columnId, const Ze_Variant* oldValue,
                              const Ze_Variant* newValue, int row) override;
    Ze_Result OnColumnChanged(const char16_t* datasetId, const char16_t* columnId, const Ze_Variant* oldValue,
                              const Ze_Variant* newValue, int row) override;
    Ze_Result CanRowPosChange(const char16_t* datasetId, int oldRow, int newRow) override;
    Ze_Result OnRowPosChanged(const char16_t* datasetId, int oldRow, int newRow) override;
    Ze_Result OnRowInserted(const char16_t* datasetId, int row, int count) override;
    Ze_Result OnRowDeleting(const char16_t* datasetId, int row, int count) override;
    Ze_Result OnRowDeleted(const char16_t* datasetId, int row, int count) override;
    // The bound dataset's rows are about to change or be read whole: what
    // the user typed is written first (CommitInput).
    Ze_Result OnRowsChanging(const char16_t* datasetId) override;

    // ---- tables and lookups (component_tables.cpp)
    int FindProperty(const char16_t* name, int unused) const;
    // "Unknown Property" when no row has the id.
    Ze_WString FindProperty(int id) const;
    int FindMethod(const char16_t* name) const;
    int FindBindProperty() const;
    int FindBindProperty(int id) const;
    Ze_WString GetBindPropertyID() const;
    const tag_ZE_DATAINFO* ActionInfo(int& count) const;
    const tag_ZE_EVENTINFO* EventInfo(int& count) const;
    const tag_ZE_PROPINFO* PropertyInfo(int& count) const;

    // ---- common dispatch by id (component_dispatch.cpp)
    Ze_Result GetProperty(Ze_Variant& out, int id);
    Ze_Result SetProperty(const Ze_Variant& value, int id);
    Ze_Result Action(const char16_t* name, const Ze_VariantList* args, Ze_Variant* ret);

    // ---- plain accessors (component_accessors.cpp)
    void GetID(Ze_Variant& out) const;
    Ze_Result SetID(const char16_t* id);
    int IsInit() const noexcept { return m_init; }
    void SetInit(int on) noexcept { m_init = on; }
    int IsDesignTime() const noexcept { return m_designTime; }
    int IsDefault() const noexcept { return m_defaultButton; }
    int IsEscape() const noexcept { return m_escapeButton; }
    void GetDefault(Ze_Variant& out) const;
    void GetEscape(Ze_Variant& out) const;
    Ze_Result SetDefault(const Ze_Variant& value);
    Ze_Result SetEscape(const Ze_Variant& value);
    void SetUseDefaultBind(int on) noexcept { m_useDefaultBind = on; }
    int GetUseDefaultBind() const noexcept { return m_useDefaultBind; }
    void SetBindEditable(int on) noexcept { m_bindEditable = on; }
    void SetAltKey(int on) noexcept { m_altKey = on; }
    int GetAltKey() const noexcept { return m_altKey; }
    int GetComponentStyle() const noexcept { return m_style; }
    Ze_Result SetComponentStyle(int style);
    void SetToolTipText(const Ze_Variant& value);
    void GetToolTipText(Ze_Variant& out) const;
    const Ze_WString& GetText() const noexcept { return m_text; }
    void GetText(Ze_Variant& out) const;
    const Ze_WString& GetDatasetID() const noexcept { return m_datasetId; }
    void GetDatasetID(Ze_Variant& out) const;
    const Ze_WString& GetBindColumn() const noexcept { return m_bindColumn; }
    void GetBindColumn(Ze_Variant& out) const;
    Ze_Result IsComposite(Ze_Variant& out) const;
    Ze_Context* GetContext() const noexcept { return m_context; }
    const Ze_NamedStrList& GetArgList() const noexcept { return m_args; }
    Ze_Result SetPIDBitmap(void* bitmap);
    Ze_Result ResetProperty(const Ze_DOMElement* element);
    int HasDesignBitmap() const;
    Ze_WString GetEventFunction(Ze_WString name) const;
    int SetEventFunction(Ze_WString name, Ze_WString function);

    // ---- creation, events and bindings (component_create.cpp,
    // component_events.cpp, component_bind.cpp)
    Ze_Result SuperCreateComponent(const char16_t* id, const Ze_NamedStrList* attrs, const Ze_DOMElement* element,
                                   int controlId, int designTime);
    Ze_Result CreateComponent(osl::HWND window);
    Ze_Result SuperDestroyComponent();
    // The end of the component waits for the stack (Ze_Context::
    // EndComponent): it is hidden, drops its bindings and fires no more
    // events until DestroyComponent. A sub-form host withdraws its
    // sub-form too.
    virtual void Withdraw();
    bool IsWithdrawn() const noexcept { return m_withdrawn; }
    // The sub-form a host shows closed itself (its script has stopped): the
    // host ends it once that script has returned, as for new contents.
    // Other components show no sub-form and do nothing.
    virtual void CloseSubForm() {}
    void SetArgList(const Ze_NamedStrList* attrs);
    // Takes attrs as the attribute list and binds the events they name,
    // applying no property: a sub-form host returns to the handlers its
    // own element gave it once its sub-form has ended.
    void RebindHandlers(const Ze_NamedStrList& attrs);
    Ze_Result FireEvent(int eventId, Ze_VariantList* args, Ze_Variant* ret);
    void FireOnError(Ze_Result& result);
    Ze_Result FireOnChanged(int propertyId, const Ze_Variant* value);
    Ze_Result FireOnRequestEdit(int propertyId);
    void RButtonDown(unsigned flags, osl::POINT point);
    Ze_Result AddBind();
    Ze_Result DeleteBind();
    Ze_Result AddBind(const char16_t* datasetId, const char16_t* columnId, const char16_t* propertyName);
    Ze_Result DeleteBind(const char16_t* datasetId, const char16_t* columnId, const char16_t* propertyName);
    Ze_Result SetDatasetID(const Ze_Variant& value);
    Ze_Result SetBindColumn(const Ze_Variant& value);

    // ---- geometry (component_geometry.cpp)
    int SuperMoveWindow(int x, int y, int width, int height);
    Ze_Result SetLeft(const Ze_Variant& value);
    Ze_Result SetTop(const Ze_Variant& value);
    Ze_Result SetRight(const Ze_Variant& value);
    Ze_Result SetBottom(const Ze_Variant& value);
    Ze_Result SetWidth(const Ze_Variant& value);
    Ze_Result SetHeight(const Ze_Variant& value);
    void SetLeft(int value);
    void SetTop(int value);
    void SetWidth(int value);
    void SetHeight(int value);
    int GetLeft() const noexcept { return m_rect.left; }
    int GetTop() const noexcept { return m_rect.top; }
    int GetRight() const noexcept { return m_rect.right; }
    int GetBottom() const noexcept { return m_rect.bottom; }
    // Held to the int range.
    int GetWidth() const noexcept;
    int GetHeight() const noexcept;
    void GetLeft(Ze_Variant& out) const;
    void GetTop(Ze_Variant& out) const;
    void GetRight(Ze_Variant& out) const;
    void GetBottom(Ze_Variant& out) const;
    void GetWidth(Ze_Variant& out) const;
    void GetHeight(Ze_Variant& out) const;

    // ---- state: visible, enable, redraw, border (component_state.cpp)
    void SetVisible(const Ze_Variant& value);
    void SetVisible(int on);
    int GetVisible() const noexcept { return m_visible; }
    void GetVisible(Ze_Variant& out) const;
    void SetEnable(const Ze_Variant& value);
    void SetEnable(int on);
    int GetEnable() const noexcept { return m_enable; }
    void GetEnable(Ze_Variant& out) const;
    void SetRedraw(const Ze_Variant& value);
    int GetRedraw() const noexcept { return m_redraw; }
    void GetRedraw(Ze_Variant& out) const;
    void SetBorder(const Ze_Variant& value);
    void SetBorderInfo(Ze_WString text);
    int GetBorder() const noexcept { return m_borderCode; }
    void GetBorder(Ze_Variant& out) const;

    // ---- colours (component_colors.cpp)
    int GetColor();
    int GetBKColor();
    int GetDisableColor();
    int GetDisableBKColor();
    void GetColor(Ze_Variant& out);
    void GetBKColor(Ze_Variant& out);
    void GetDisableColor(Ze_Variant& out);
    void GetDisableBKColor(Ze_Variant& out);
    void SetColor(const Ze_Variant& value);
    void SetBKColor(const Ze_Variant& value);
    void SetDisableColor(const Ze_Variant& value);
    void SetDisableBKColor(const Ze_Variant& value);
    void SetColor(unsigned long color);
    void SetBKColor(unsigned long color);
    void SetDisableColor(unsigned long color);
    void SetDisableBKColor(unsigned long color);
    int GetSettedBKColor() const noexcept { return m_colors[ZE_COLOR_BACK].set; }
    int GetSettedDisableBKColor() const noexcept { return m_colors[ZE_COLOR_DISABLED_BACK].set; }
    int IsChangedExprValue();

    // ---- fonts (component_fonts.cpp)
    void MakeFont();
    void CreateFont(const Ze_FontInfo& info);
    void DestroyFont();
    int SetFont(const Ze_Variant& value);
    void SetFont(const Ze_FontInfo& info);
    void SetFontName(const Ze_Variant& value);
    void SetFontName(const Ze_WString& name);
    void SetFontSize(const Ze_Variant& value);
    void SetFontSize(int size);
    const Ze_WString& GetFontName() const noexcept { return m_fontInfo.GetName(); }
    int GetFontSize() const noexcept { return m_fontInfo.GetSize(); }
    void GetFontName(Ze_Variant& out) const;
    void GetFontSize(Ze_Variant& out) const;
    void GetFont(Ze_Variant& out);
    void GetDisplayFontName(Ze_Variant& out) const;
    void GetDisplayFontSize(Ze_Variant& out) const;

protected:
    void InitComponentData(const tag_ZE_PROPINFO* props, int propCount, const tag_ZE_DATAINFO* methods, int methodCount,
                           const tag_ZE_EVENTINFO* events, int eventCount);
    // Sets the handler of the event row at index to the attribute at
    // attributeIndex (LoadEnv of derived classes).
    void SetHandlerIndex(int eventIndex, int attributeIndex);
    // 1 when this component is its context's form component.
    int IsContextForm() const;
    // The context's form component, null without context or form.
    Ze_Component* GetContextForm() const;
    Ze_ComponentWindow* GetWindow() const noexcept { return m_window.get(); }
    // Replaces the rectangle without moving anything.
    void SetStoredRect(const osl::RECT& rect) noexcept { m_rect = rect; }
    // Windowed (every style but windowless and non-visual) and past
    // initialising.
    bool IsLiveWindowed() const noexcept;
    bool IsWindowed() const noexcept;
    // Where an unhandled key or mouse event goes next: the context's form,
    // or null when this component ends the bubbling.
    Ze_Component* BubbleTarget() const;
    // The text the native window already shows becomes the component's
    // text: no write-back and no window update (a change typed by the user,
    // which the control commits on its own).
    void TakeWindowText(const Ze_WString& text) { m_text = text; }

private:
    friend class Ze_ComponentWindow;

    using SenderPointHandOn = Ze_Result (Ze_Component::*)(Ze_Variant&, osl::POINT&);

    // Fires a point event bubbling up from a control and hands it on to
    // the form when no script handled it.
    Ze_Result FireSenderPointEvent(int eventId, Ze_Variant& sender, osl::POINT& point, SenderPointHandOn handOn);

    struct ColorSlot {
        osl::COLORREF value = 0xFFFFFFFF;
        int set = 0;
        Ze_Expr expr;
        int hasExpr = 0;
    };

    int ReadColor(Ze_ColorKind kind);
    void WriteColor(Ze_ColorKind kind, const Ze_Variant& value);
    void WriteColor(Ze_ColorKind kind, unsigned long color);
    int RealColor(Ze_ColorKind kind);
    void ReadColorInto(Ze_ColorKind kind, Ze_Variant& out);
    // Sets the rectangle while initialising, else moves through
    // SuperMoveWindow.
    void ApplyRect(const osl::RECT& rect);
    Ze_Result StoreText(const Ze_WString& text);
    const Ze_Variant* BoundColumnValue(Ze_Result& result);
    Ze_Result CommonMethod(int id, const char16_t* name, const Ze_VariantList* args, Ze_Variant* ret);

    Ze_Context* m_context = nullptr;
    Ze_WString m_text;
    Ze_WString m_toolTipText;
    std::unique_ptr<Ze_ComponentWindow> m_window;
    Ze_WString m_id;
    Ze_WString m_datasetId;
    Ze_WString m_bindColumn;
    int m_enable = 1;
    int m_visible = 1;
    int m_redraw = 1;
    osl::HFONT m_font = nullptr;
    int m_init = 1;
    int m_propCount = 0;
    int m_methodCount = 0;
    int m_eventCount = 0;
    const tag_ZE_PROPINFO* m_props = nullptr;
    const tag_ZE_DATAINFO* m_methods = nullptr;
    const tag_ZE_EVENTINFO* m_events = nullptr;
    int m_useDefaultBind = 1;
    bool m_withdrawn = false;
    int m_bindEditable = 0;
    int m_defaultButton = 0;
    int m_escapeButton = 0;
    ZE_COMSTYLE m_style = ZE_COMSTYLE_WINDOW;
    int m_designTime = 0;
    int m_altKey = 0;
    Ze_FontInfo m_fontInfo;
    Ze_NamedStrList m_args;
    osl::RECT m_rect{};
    Ze_WString m_borderText;
    int m_borderCode = 1;
    std::vector<int> m_handlerIndex;
    ColorSlot m_colors[4];
    int m_hasColorExpr = 0;
};
