// The application as scripts see it. As a context it gives names to its
// adapters (components), to the main form (its container as a context), to
// the sides of the main window and to the variables of the start group,
// the application and the process; as the script object "global" it reads
// and moves the main window through the container. Names are compared
// without regard to case.
#include "ze_component.h"
#include "ze_component_codes.h"
#include "ze_container.h"
#include "ze_platformglobal.h"

namespace {
constexpr char16_t kObjectId[] = u"global";
constexpr char16_t kMoveWindow[] = u"MoveWindow";
// The sides in the order of the stored rectangle.
constexpr const char16_t* kSides[] = {u"Left", u"Top", u"Right", u"Bottom"};
// Must match the number of names in kSides; it also bounds the loops over the window rectangle.
constexpr int kSideCount = 4;
// Marks a side whose position has not been fetched yet. A side that really lies at -1 is merely
// fetched again on each read.
constexpr int kUnknownSide = -1;

// Index of the side called name, or -1.
int SideIndex(const char16_t* name) {
    if (name == nullptr)
        return -1;
    const Ze_WString text(name);
    // The index doubles as the position in m_windowRect: "top" gives 1, the second stored value.
    for (int i = 0; i < kSideCount; ++i) {
        if (text.CompareNoCase(kSides[i]) == 0)
            return i;
    }
    return -1;
}

bool IsEmptyName(const char16_t* name) {
    return name == nullptr || name[0] == u'\0';
}
}  // namespace

// ---- lookups

Ze_Component* Ze_PlatformGlobal::FindAdapter(const Ze_WString& id) const {
    // A missing id, an empty wrapper slot and a wrapper without a component all end in null.
    const int index = m_adapters.FindComponent(id);
    const Ze_ProtocolAdpWrap* wrapper = index >= 0 ? m_adapters.GetItem(index) : nullptr;
    return wrapper != nullptr ? wrapper->GetComponent() : nullptr;
}

// Without a container, or before it has a form, no id matches.
int Ze_PlatformGlobal::IsMainFormId(const Ze_WString& id) const {
    const Ze_Component* form = m_containerCtx != nullptr ? m_containerCtx->GetForm() : nullptr;
    return form != nullptr && form->GetID().CompareNoCase(id) == 0 ? 1 : 0;
}

// Searches from the narrowest scope to the widest, and the first hit wins: a name held by both the
// start group and the application yields the group's variable. On a miss holder keeps its previous
// value.
Ze_Variable* Ze_PlatformGlobal::FindScriptVariable(const Ze_WString& name, Ze_VariableList** holder) {
    // The first entry may be null when no group has the prefix, hence the check in the loop.
    Ze_VariableList* lists[] = {GetAppVariable(m_prefix), &m_globalVariables, GetShareVarList()};
    for (Ze_VariableList* list : lists) {
        const int index = list != nullptr ? list->FindId(name) : -1;
        if (index < 0)
            continue;
        if (holder != nullptr)
            *holder = list;
        return list->GetSafeItem(index);
    }
    return nullptr;
}

// ---- the context side

Ze_VarObjectBase* Ze_PlatformGlobal::GetSelfComponent() {
    return this;
}

// The order settles name clashes: adapter, main form, window side, variable. A variable called
// "left" is thus reported as a side. For a side, info is not filled in.
int Ze_PlatformGlobal::GetVarType(const Ze_WString& name, Ze_ExprObjInfo& info) {
    if (Ze_Component* adapter = FindAdapter(name)) {
        info.SetComponent(adapter);
        return ZE_OBJ_COMPONENT;
    }
    if (IsMainFormId(name) != 0) {
        info.SetComposit(m_containerCtx);
        return ZE_OBJ_COMPOSITE;
    }
    if (SideIndex(name) >= 0)
        return ZE_OBJ_SELFPROP;
    if (Ze_Variable* variable = FindScriptVariable(name, nullptr)) {
        info.SetVarType(this, name, variable);
        return ZE_OBJ_VARIABLE;
    }
    return ZE_OBJ_NOTFOUND;
}

int Ze_PlatformGlobal::GetMethodType(const Ze_WString& name, Ze_ExprObjInfo&) {
    return name.CompareNoCase(kMoveWindow) == 0 ? ZE_OBJ_VALUE : ZE_OBJ_NOTFOUND;
}

Ze_Result Ze_PlatformGlobal::GetContextPath(Ze_WString&) {
    return {};
}

int Ze_PlatformGlobal::GetReserved(const Ze_WString&, Ze_Variant&) {
    return 0;
}

Ze_ExprDataset* Ze_PlatformGlobal::GetDefaultDataset() {
    return nullptr;
}

Ze_ExprDataset* Ze_PlatformGlobal::GetDataset(const Ze_WString&) {
    return nullptr;
}

// Looks only among the variables, in the order of FindScriptVariable; an unknown name leaves value
// unchanged and returns an error.
Ze_Result Ze_PlatformGlobal::GetVarValue(const Ze_WString& name, Ze_Variant& value) {
    if (const Ze_Variable* variable = FindScriptVariable(name, nullptr)) {
        value.Set(variable->Var());
        return {};
    }
    Ze_Result result;
    return result.AddMsg(ZE_MSG_UNKNOWN_FUNC, name);
}

// Assigns only to a name that already exists and never declares a new one. The value goes to the
// list that the lookup found, so a variable of the same name in a wider scope keeps its value.
Ze_Result Ze_PlatformGlobal::SetVarValue(const Ze_WString& name, const Ze_Variant& value, int) {
    Ze_VariableList* holder = nullptr;
    if (FindScriptVariable(name, &holder) == nullptr)
        return Ze_Result(ZE_OBJ_NOTFOUND);
    (void)holder->AddVariable(name, value);
    return {};
}

// The chain has to keep the order of FindScriptVariable, or a name could resolve differently
// through the chain than through GetVarValue.
void Ze_PlatformGlobal::AddVariableListChain(Ze_VariableListChain& chain) {
    if (Ze_VariableList* group = GetAppVariable(m_prefix))
        chain.Add(group);
    chain.Add(&m_globalVariables);
    chain.Add(GetShareVarList());
}

Ze_Result Ze_PlatformGlobal::GetExtFuncValue(const Ze_WString&, const Ze_VariantList*, Ze_Variant&, Ze_ExprContext*) {
    return Ze_Result(-1);
}

Ze_Result Ze_PlatformGlobal::GetScriptFuncValue(const Ze_WString&, const Ze_VariantList*, Ze_Variant&) {
    return Ze_Result(-1);
}

// The main form's id leads to the container, which is the context, not to the form object itself.
Ze_ExprContext* Ze_PlatformGlobal::GetChildContext(const Ze_WString& id) {
    return IsMainFormId(id) != 0 ? m_containerCtx : nullptr;
}

Ze_VarObjectBase* Ze_PlatformGlobal::GetComponent(const Ze_WString& id) {
    return FindAdapter(id);
}

void Ze_PlatformGlobal::OnRunTimeError(const Ze_Result& result) {
    if (m_containerCtx != nullptr)
        m_containerCtx->OnRunTimeError(result);
}

// ---- the script object "global"

Ze_VarObjectCtx* Ze_PlatformGlobal::GetContainedContext() const {
    // The method is const but the context it returns is this object in writable form, hence the
    // cast.
    return const_cast<Ze_PlatformGlobal*>(this);
}

Ze_WString Ze_PlatformGlobal::GetID() const {
    return Ze_WString(kObjectId);
}

// A null or empty name returns a bare -1, while an unknown one returns a message that names it.
Ze_Result Ze_PlatformGlobal::GetProperty(Ze_VarObjectCtx*, const char16_t* name, const Ze_VariantList*,
                                         Ze_Variant& out) {
    if (IsEmptyName(name))
        return Ze_Result(-1);
    const int side = SideIndex(name);
    Ze_Result result;
    if (side < 0)
        return result.AddMsg(ze_ErrNoProperty, Ze_WString(kObjectId), Ze_WString(name));
    // The rectangle is fetched through the container on first need. Without a container nothing is
    // fetched and the script reads -1.
    if (m_windowRect[side] == kUnknownSide)
        InitWindowRect();
    out = Ze_Variant(m_windowRect[side]);
    return result;
}

Ze_Result Ze_PlatformGlobal::SetProperty(Ze_VarObjectCtx*, const char16_t* name, const Ze_VariantList*,
                                         const Ze_Variant& value) {
    if (IsEmptyName(name))
        return Ze_Result(-1);
    const int side = SideIndex(name);
    Ze_Result result;
    if (side < 0)
        return result.AddMsg(ze_ErrNoProperty, Ze_WString(kObjectId), Ze_WString(name));
    // One side changes and the whole rectangle is sent: with 10, 20, 300, 400 stored, setting Top
    // to 40 moves the window to 10, 40, 300, 400.
    m_windowRect[side] = value.ToInteger();
    MoveWindow(m_windowRect[0], m_windowRect[1], m_windowRect[2], m_windowRect[3]);
    return result;
}

Ze_Result Ze_PlatformGlobal::CallMethod(Ze_VarObjectCtx*, const char16_t* name, const Ze_VariantList* args,
                                        Ze_Variant&) {
    Ze_Result result;
    if (IsEmptyName(name) || Ze_WString(name).CompareNoCase(kMoveWindow) != 0)
        return result.AddMsg(ze_ErrNoMethod, Ze_WString(kObjectId), Ze_WString(name != nullptr ? name : u""));
    // Arguments left out take the stored sides: with 10, 20, 300, 400 stored, a single argument 5
    // gives 5, 20, 300, 400. The work is done on a copy, so this method does not itself change the
    // stored rectangle.
    int sides[kSideCount] = {m_windowRect[0], m_windowRect[1], m_windowRect[2], m_windowRect[3]};
    // A null argument list is accepted, and arguments past the fourth are ignored.
    for (int i = 0; args != nullptr && i < kSideCount && i < args->Count(); ++i)
        sides[i] = args->GetItemNN(i).ToInteger();
    MoveWindow(sides[0], sides[1], sides[2], sides[3]);
    return result;
}

// ---- the main window

void Ze_PlatformGlobal::MoveWindow(int left, int top, int right, int bottom) {
    // Without a container the request has no effect.
    if (m_containerCtx != nullptr)
        (void)m_containerCtx->MoveMainWindow(left, top, right, bottom);
}

void Ze_PlatformGlobal::InitWindowRect() {
    if (m_containerCtx != nullptr)
        m_containerCtx->SaveWindowRect();
}

// Only records the position, in the order of kSides; it does not move the window, so it can be
// called to report a move without starting another.
void Ze_PlatformGlobal::SetwindowRect(int left, int top, int right, int bottom) {
    m_windowRect[0] = left;
    m_windowRect[1] = top;
    m_windowRect[2] = right;
    m_windowRect[3] = bottom;
}
