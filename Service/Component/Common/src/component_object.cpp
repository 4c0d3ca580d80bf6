// The component as a scriptable object and the virtual operations whose
// base behaviour is a constant answer: what a plain component leaves to the
// classes derived from it.
#include "component_window.h"
#include "ze_component.h"
#include "ze_component_codes.h"
#include "ze_context.h"

// Sets up and tears down the component base and gives the answers that hold where a derived class
// supplies none. Most operations do nothing or return an empty result, null or a fixed number,
// leaving output arguments untouched. The checks at the end do real work: they tell whether the
// component is its context's form and whether it has a window ready for use, and the font,
// geometry and state code asks them before touching m_context or m_window. The border text starts
// as FLAT, the same text SetBorderInfo falls back to.
Ze_Component::Ze_Component() : m_borderText(u"FLAT") {}

Ze_Component::~Ze_Component() {
    // With the slots gone, an event fired while the component is being freed finds no handler name
    // in FireEvent.
    m_handlerIndex.clear();
    // A call from a destructor cannot reach a derived override, and the qualified name makes that
    // plain. A derived class has to free its own parts in its own destructor.
    Ze_Component::FreeComponent();
}

void Ze_Component::Destroy() {}

Ze_VarObjectCtx* Ze_Component::GetContainedContext() const {
    return m_context;
}

Ze_WString Ze_Component::GetID() const {
    return m_id;
}

Ze_Result Ze_Component::CallMethod(Ze_VarObjectCtx*, const char16_t* name, const Ze_VariantList* args,
                                   Ze_Variant& ret) {
    return Action(name, 3, args, &ret);
}

// On the answer 0 the getter and setter are left as the caller had them, so the return value must
// be tested first.
int Ze_Component::GetPropertyInfo(const char16_t*, PropertyGetter&, PropertySetter&) {
    return 0;
}

int Ze_Component::GetMethodInfo(const char16_t*, MethodEntry&) {
    return 0;
}

int Ze_Component::GetItemCount() const {
    return 0;
}

// The empty result reports no error although the variant was not filled.
Ze_Result Ze_Component::GetItem(int, Ze_Variant&) {
    return {};
}

Ze_Result Ze_Component::GetItem(const Ze_WString&, Ze_Variant&) {
    return {};
}

int Ze_Component::GetType() const {
    return 0;
}

void* Ze_Component::GetInnerObject() const {
    return nullptr;
}

Ze_Result Ze_Component::Redraw(int erase) {
    Refresh(erase);
    return {};
}

void Ze_Component::Reload() {}

// The lookup by object answers with an error code, the one by name with null.
int Ze_Component::FindComponent(Ze_VarObjectBase*) {
    return ze_ErrNotComponent;
}

Ze_Component* Ze_Component::FindComponent(const char16_t*) {
    return nullptr;
}

Ze_Result Ze_Component::SetContents(Ze_WString&) {
    return {};
}

Ze_Result Ze_Component::SetContents(const Ze_DOMElement*) {
    return {};
}

const Ze_XmlDOM* Ze_Component::GetContents() {
    return nullptr;
}

Ze_Result Ze_Component::GetContents(Ze_WString&) {
    return {};
}

Ze_Result Ze_Component::SetPersistData(const Ze_WString*) {
    return {};
}

Ze_WString Ze_Component::GetPersistData() {
    return {};
}

// Answers with a negative code, which ZeComponentFailed counts as an error, where the neighbouring
// persist operations return empty values.
Ze_Result Ze_Component::EditPersistData(osl::HWND) {
    return Ze_Result(-2);
}

Ze_Result Ze_Component::OnDefaultProperty() {
    return {};
}

Ze_Result Ze_Component::GetDefaultBorderValue(Ze_WString&) {
    return {};
}

Ze_Result Ze_Component::OnDownLoadCompleted() {
    return {};
}

// The base answer is 0 here but 1 in CanStartScript, so the two cannot stand in for each other.
int Ze_Component::CheckCanStartScript() {
    return 0;
}

int Ze_Component::CanStartScript() {
    return 1;
}

Ze_ExprContext* Ze_Component::GetChildContext(const Ze_WString&) {
    return nullptr;
}

// FireEvent sends a container's events to this context; the base answer makes them go where other
// styles send theirs.
Ze_Context* Ze_Component::GetSelfContainer() {
    return m_context;
}

Ze_Result Ze_Component::FireReservedEvent() {
    return {};
}

Ze_Result Ze_Component::ReqCache(Ze_NamedStrList&) {
    return {};
}

Ze_Result Ze_Component::SaveXML(Ze_DOMElement&, const char16_t*) {
    return {};
}

// Leaves the size untouched, so the caller must initialise it.
void Ze_Component::GetWorkArea(osl::SIZE&) const {}

int Ze_Component::GetBindEditable() const {
    return m_bindEditable;
}

int Ze_Component::CopyClipboard() {
    return 0;
}

void Ze_Component::CommitInput() {}

Ze_Result Ze_Component::SetPIDBitmap(void*) {
    return {};
}

Ze_Result Ze_Component::ResetProperty(const Ze_DOMElement*) {
    return {};
}

int Ze_Component::HasDesignBitmap() const {
    return -1;
}

Ze_WString Ze_Component::GetEventFunction(Ze_WString) const {
    return {};
}

int Ze_Component::SetEventFunction(Ze_WString, Ze_WString) {
    return 1;
}

// A nonzero answer also proves that m_context is not null.
int Ze_Component::IsContextForm() const {
    return m_context != nullptr && m_context->GetForm() == this ? 1 : 0;
}

// For the form itself this returns the component it was called on, so code that calls on into the
// form must rule that case out first.
Ze_Component* Ze_Component::GetContextForm() const {
    return m_context != nullptr ? m_context->GetForm() : nullptr;
}

// Every style but windowless and non-visual keeps a native window, also a
// style the base gives no meaning of its own.
bool Ze_Component::IsWindowed() const noexcept {
    return m_style != ZE_COMSTYLE_WINDOWLESS && m_style != ZE_COMSTYLE_NONVISUAL;
}

// Tests the wrapper object, not its native handle. Callers use m_window right after this check
// without a null test of their own.
bool Ze_Component::IsLiveWindowed() const noexcept {
    return IsWindowed() && m_init == 0 && m_window != nullptr;
}
