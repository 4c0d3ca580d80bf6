// How a form's script names things: the container answers the script
// engine for the form it holds, in a fixed order (scope words, the form and
// its components, datasets, wrappers, adapters, variables, popups) and
// hands what it does not know to its parent context, so that a sub-form
// sees the names of the forms that host it. Every name is compared without
// regard to case, as the lists it searches compare ids.
#include "container/builtin_call.h"
#include "ze_component.h"
#include "ze_component_codes.h"
#include "ze_container.h"
#include "ze_datasetcomp.h"
#include "ze_platformglobal.h"

namespace {
constexpr char16_t kGlobal[] = u"Global";
constexpr char16_t kShared[] = u"shared";
constexpr char16_t kWindow[] = u"window";
constexpr char16_t kParent[] = u"Parent";

// The child context a component hosts, or null.
Ze_Context* HostedContext(Ze_Component* component) {
    if (component == nullptr || component->GetComponentStyle() != ZE_COMSTYLE_CONTAINER)
        return nullptr;
    return component->GetSelfContainer();
}

// A component as the engine takes it: its hosted context as a composite,
// else the component itself.
int DescribeComponent(Ze_Component* component, Ze_ExprObjInfo& info) {
    if (Ze_Context* hosted = HostedContext(component)) {
        info.SetComposit(hosted);
        return ZE_OBJ_COMPOSITE;
    }
    info.SetComponent(component);
    return ZE_OBJ_COMPONENT;
}

// The variable of name in list, or null.
Ze_Variable* FindIn(Ze_VariableList* list, const Ze_WString& name) {
    const int index = list != nullptr ? list->FindId(name) : -1;
    return index >= 0 ? list->GetSafeItem(index) : nullptr;
}
}  // namespace

// ---- helpers

int Ze_Container::FindScope(const Ze_WString& name, Ze_ExprContext*& context) {
    if (name.CompareNoCase(kGlobal) == 0 || name.CompareNoCase(kShared) == 0) {
        context = GetPlatformGlobal();
        return 1;
    }
    if (name.CompareNoCase(kWindow) == 0) {
        context = GetWindowContext();
        return 1;
    }
    if (name.CompareNoCase(kParent) == 0) {
        context = GetParentCtx();
        return 1;
    }
    return 0;
}

Ze_Component* Ze_Container::FindFormChild(const Ze_WString& name) {
    return GetForm() != nullptr ? GetForm()->FindComponent(static_cast<const char16_t*>(name)) : nullptr;
}

Ze_Component* Ze_Container::FindWrapperComponent(const Ze_WString& name) {
    const Ze_ComponentWrapper* wrapper = FindComponent(static_cast<const char16_t*>(name));
    return wrapper != nullptr ? wrapper->GetComponent() : nullptr;
}

Ze_Component* Ze_Container::FindAdapterComponent(const Ze_WString& name) const {
    Ze_PlatformGlobal* application = GetPlatformGlobal();
    if (application == nullptr)
        return nullptr;
    const int index = application->GetAdapterManager().FindComponent(name);
    const Ze_ProtocolAdpWrap* adapter = index >= 0 ? application->GetAdapterManager().GetItem(index) : nullptr;
    return adapter != nullptr ? adapter->GetComponent() : nullptr;
}

int Ze_Container::FindListVariable(const Ze_WString& name, Ze_ExprObjInfo& info) {
    Ze_PlatformGlobal* application = GetPlatformGlobal();
    Ze_VariableList* lists[] = {GetGroupVariables(), application != nullptr ? application->GetVariableList() : nullptr,
                                application != nullptr ? application->GetShareVarList() : nullptr};
    for (Ze_VariableList* list : lists) {
        if (Ze_Variable* variable = FindIn(list, name)) {
            info.SetVarType(this, name, variable);
            return ZE_OBJ_VARIABLE;
        }
    }
    return ZE_OBJ_NOTFOUND;
}

// ---- what a name denotes

int Ze_Container::GetVarType(const Ze_WString& name, Ze_ExprObjInfo& info) {
    if (Ze_ExprContext* scope = nullptr; FindScope(name, scope) != 0) {
        if (scope == nullptr)
            return ZE_OBJ_NOTFOUND;
        info.SetComposit(scope);
        return ZE_OBJ_COMPOSITE;
    }
    if (Ze_Component* form = GetForm()) {
        if (form->GetID().CompareNoCase(name) == 0) {
            info.SetComponent(form);
            return ZE_OBJ_COMPONENT;
        }
        if (Ze_Component* child = FindFormChild(name))
            return DescribeComponent(child, info);
        // The engine reads and writes it through the form (GetSelfComponent).
        if (form->FindProperty(name, 0) >= 0)
            return ZE_OBJ_SELFPROP;
    }
    if (Ze_DatasetComp* dataset = GetDatasetCompList().GetItem(name)) {
        info.SetDataset(static_cast<Ze_ExprDataset*>(dataset));
        return ZE_OBJ_DATASET;
    }
    if (Ze_Component* component = FindWrapperComponent(name))
        return DescribeComponent(component, info);
    if (Ze_Component* adapter = FindAdapterComponent(name)) {
        info.SetComponent(adapter);
        return ZE_OBJ_COMPONENT;
    }
    if (GetScript()->FindVar(name) >= 0) {
        info.SetVarType(GetScript(), name, FindIn(ZeScriptGlobals(GetScript()), name));
        return ZE_OBJ_VARIABLE;
    }
    if (const int kind = FindListVariable(name, info); kind != ZE_OBJ_NOTFOUND)
        return kind;
    if (const int kind = FindPopupVarType(name); kind != ZE_OBJ_NOTFOUND) {
        if (Ze_ExprContext* popup = FindPopupContext(name))
            info.SetComposit(popup);
        return kind;
    }
    return GetParentCtx() != nullptr ? GetParentCtx()->GetVarType(name, info) : ZE_OBJ_NOTFOUND;
}

int Ze_Container::GetMethodType(const Ze_WString& name, Ze_ExprObjInfo& info) {
    if (Ze_ScriptFunc* function = GetScript()->GetFunc(name)) {
        info.SetScriptFunc(this, name, function);
        return ZE_OBJ_SCRIPTFUNC;
    }
    // A built-in shadows a method of the form and the engine's own
    // functions of the same name. A sub-form is part of its host's form:
    // what its host resolves to a function of its own (a script function,
    // or a function bound to the host) shadows the built-in there as well.
    if (ZeFindBuiltin(name) != nullptr) {
        if (IsHostedChild() != 0 && GetParentCtx() != nullptr) {
            const int hosts = GetParentCtx()->GetMethodType(name, info);
            if (hosts == ZE_OBJ_SCRIPTFUNC || info.GetKind() != ZE_OBJ_EMPTY)
                return hosts;
        }
        return ZE_OBJ_API;
    }
    if (GetForm() != nullptr && GetForm()->FindMethod(name) >= 0)
        return ZE_OBJ_VALUE;
    if (GetParentCtx() != nullptr)
        return GetParentCtx()->GetMethodType(name, info);
    return IsExtensionFunction(name) != 0 ? ZE_OBJ_API : ZE_OBJ_NOTFOUND;
}

int Ze_Container::GetReserved(const Ze_WString&, Ze_Variant&) {
    return 0;
}

Ze_ExprDataset* Ze_Container::GetDefaultDataset() {
    return nullptr;
}

Ze_ExprDataset* Ze_Container::GetDataset(const Ze_WString& id) {
    return GetDatasetComp(id);
}

// ---- objects and contexts by name

Ze_VarObjectBase* Ze_Container::GetComponent(const Ze_WString& name) {
    if (Ze_ExprContext* scope = nullptr; FindScope(name, scope) != 0) {
        if (Ze_PlatformGlobal* application = GetPlatformGlobal(); application != nullptr && scope == application)
            return application;
        const auto* context = dynamic_cast<Ze_Context*>(scope);
        return context != nullptr ? context->GetForm() : nullptr;
    }
    if (GetForm() != nullptr && GetForm()->GetID().CompareNoCase(name) == 0)
        return GetForm();
    if (Ze_Component* child = FindFormChild(name))
        return child;
    if (Ze_Component* component = FindWrapperComponent(name))
        return component;
    if (Ze_Component* adapter = FindAdapterComponent(name))
        return adapter;
    return GetParentCtx() != nullptr ? GetParentCtx()->GetComponent(name) : nullptr;
}

Ze_ExprContext* Ze_Container::GetChildContext(const Ze_WString& name) {
    if (Ze_ExprContext* scope = nullptr; FindScope(name, scope) != 0)
        return scope;
    if (Ze_Context* hosted = HostedContext(FindFormChild(name)))
        return hosted;
    if (Ze_Context* hosted = HostedContext(FindWrapperComponent(name)))
        return hosted;
    if (Ze_ExprContext* popup = FindPopupContext(name))
        return popup;
    return GetParentCtx() != nullptr ? GetParentCtx()->GetChildContext(name) : nullptr;
}

Ze_VarObjectBase* Ze_Container::GetSelfComponent() {
    return GetForm();
}

namespace {
// Whether object is the component of one of the application's adapters,
// which scripts reach by the adapter's id.
bool IsAdapterComponent(Ze_PlatformGlobal* application, const Ze_VarObjectBase* object) {
    if (application == nullptr)
        return false;
    const Ze_ProtocolAdpWrapMng& adapters = application->GetAdapterManager();
    for (int index = 0; index < adapters.GetCount(); ++index)
        if (const Ze_ProtocolAdpWrap* adapter = adapters.GetItem(index); adapter && adapter->GetComponent() == object)
            return true;
    return false;
}
}  // namespace

int Ze_Container::IsValidComponent(Ze_VarObjectBase* object) const {
    if (object == nullptr)
        return 0;
    if (IsAdapterComponent(GetPlatformGlobal(), object))
        return 1;
    auto& self = const_cast<Ze_Container&>(*this);
    // A sub-form that has ended, or whose end waits for the stack, holds
    // nothing a reference may still reach.
    const bool ended = IsHostedChild() != 0 && GetState() == ZE_CONTEXT_CLOSING;
    if (Ze_Component* form = self.GetForm(); form != nullptr && !ended) {
        if (object == form || form->FindComponent(object) != ze_ErrNotComponent)
            return 1;
    }
    if (!ended &&
        (self.GetComponents().FindComponent(static_cast<const Ze_VarObjectBase*>(object)) != ze_ErrNotComponent ||
         self.GetDatasetCompList().FindDataset(object) >= 0))
        return 1;
    return GetParentCtx() != nullptr ? GetParentCtx()->IsValidComponent(object) : 0;
}

// ---- variables and script functions

Ze_Result Ze_Container::GetVarValue(const Ze_WString& name, Ze_Variant& value) {
    if (GetScript()->GetVarValue(name, value).GetLastCode() == 0)
        return {};
    Ze_ExprObjInfo info;
    if (FindListVariable(name, info) == ZE_OBJ_VARIABLE) {
        value.Set(info.GetObjVar().variable->Var());
        return {};
    }
    return GetParentCtx() != nullptr ? GetParentCtx()->GetVarValue(name, value) : Ze_Result(ZE_OBJ_NOTFOUND);
}

Ze_Result Ze_Container::SetVarValue(const Ze_WString& name, const Ze_Variant& value, int create) {
    if (GetScript()->SetVarValue(name, value).GetLastCode() == 0)
        return {};
    Ze_ExprObjInfo info;
    if (FindListVariable(name, info) == ZE_OBJ_VARIABLE) {
        info.GetObjVar().variable->SetVar(value);
        return {};
    }
    return GetParentCtx() != nullptr ? GetParentCtx()->SetVarValue(name, value, create) : Ze_Result(ZE_OBJ_NOTFOUND);
}

void Ze_Container::AddVariableListChain(Ze_VariableListChain& chain) {
    if (Ze_VariableList* globals = ZeScriptGlobals(GetScript()))
        chain.Add(globals);
    if (GetParentCtx() != nullptr)
        GetParentCtx()->AddVariableListChain(chain);
}

Ze_Result Ze_Container::GetScriptFuncValue(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret) {
    if (Ze_ScriptFunc* function = GetScript()->GetFunc(name))
        return ZeScriptExecFunc(function, args, ret);
    if (GetParentCtx() != nullptr)
        return GetParentCtx()->GetScriptFuncValue(name, args, ret);
    Ze_Result result;
    return result.AddMsg(ZE_MSG_UNKNOWN_FUNC, name);
}

void Ze_Container::OnRunTimeError(const Ze_Result& result) {
    Ze_Context* window = GetWindowContext();
    if (window == nullptr || window->IsFormMade() != 1)
        return;
    Ze_Result report = result;
    window->AddMsg(report);
}
