// How the container runs the platform functions that form scripts call:
// the built-in table first (argument counts checked before anything is
// called), then the application's extension services in loading order.
#include "container/builtin_call.h"
#include "ze_component.h"
#include "ze_component_codes.h"
#include "ze_container.h"
#include "ze_context_codes.h"
#include "ze_extapi.h"
#include "ze_platformglobal.h"
#include "ze_transaction.h"

// An argument that was not passed reads as the shared null variant, so the reference is valid
// either way. Otherwise it points into the argument list and must not outlive it.
const Ze_Variant& Ze_BuiltinCall::Value(int index) const {
    return Has(index) ? m_args->GetItemNN(index) : Ze_Variant::_ZeNullVariant;
}

Ze_WString Ze_BuiltinCall::Text(int index) const {
    return Has(index) ? m_args->GetItemNN(index).ToString() : Ze_WString();
}

int Ze_BuiltinCall::Integer(int index, int missing) const {
    return Has(index) ? m_args->GetItemNN(index).ToInteger() : missing;
}

// A null wrapper and a wrapper without a component both clear the return value, so no earlier
// content is left in it.
void Ze_BuiltinCall::ReturnComponent(const Ze_ComponentWrapper* wrapper) const {
    Ze_Component* component = wrapper != nullptr ? wrapper->GetComponent() : nullptr;
    if (component == nullptr) {
        m_ret.Clear();
        return;
    }
    m_ret.SetObject(&m_container, component, nullptr);
}

// The context table is searched before the window table and the first match wins, ignoring case.
// GetMethodType uses the same look-up to decide what a built-in shadows.
const Ze_BuiltinEntry* ZeFindBuiltin(const Ze_WString& name) {
    for (std::span<const Ze_BuiltinEntry> rows : {ZeContextBuiltins(), ZeWindowBuiltins()}) {
        for (const Ze_BuiltinEntry& row : rows) {
            if (name.CompareNoCase(row.name) == 0)
                return &row;
        }
    }
    return nullptr;
}

Ze_Result ZeRunBuiltin(const Ze_BuiltinEntry& entry, const Ze_WString& name, const Ze_BuiltinCall& call) {
    const int count = call.Count();
    // With a minimum of 1 and a maximum of 3, counts 0 and 4 are refused. kAnyCount lifts only the
    // upper bound; the minimum still holds.
    const bool fits = count >= entry.minCount && (entry.maxCount == kAnyCount || count <= entry.maxCount);
    if (fits)
        return entry.run(call);
    Ze_Result result;
    if (name.CompareNoCase(u"Transaction") == 0)
        return result.AddMsg(ze_ErrTransactionArgs);
    return result.AddMsg(ze_ErrArgumentCount, name, entry.usage);
}

namespace {
// The extension service of the application that provides name, or null.
Ze_ExtAPI* FindExtensionService(Ze_PlatformGlobal* application, const Ze_WString& name) {
    if (application == nullptr)
        return nullptr;
    Ze_SvcWrapperList& services = application->GetExtApiServices();
    for (long i = 0; i < services.Count(); ++i) {
        const Ze_SvcWrapper* wrapper = services.GetItem(i);
        // A service of another type than EXTAPIMODULE comes back as null and is skipped.
        Ze_ExtAPI* service = wrapper != nullptr ? ZeAsExtAPI(wrapper->GetService()) : nullptr;
        Ze_ExprObjInfo scratch;
        // Only the answer 1 counts; what the service writes to the scratch info is thrown away.
        if (service != nullptr && service->GetMethodType(name, scratch) == 1)
            return service;
    }
    return nullptr;
}
}  // namespace

// Built-ins are not considered here; GetMethodType tests them before it asks.
int Ze_Container::IsExtensionFunction(const Ze_WString& name) const {
    return FindExtensionService(GetPlatformGlobal(), name) != nullptr ? 1 : 0;
}

Ze_Result Ze_Container::GetExtFuncValue(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret,
                                        Ze_ExprContext*) {
    // A built-in ends the search even when its argument count is refused, so an extension function
    // of the same name is never reached from here.
    if (const Ze_BuiltinEntry* entry = ZeFindBuiltin(name))
        return ZeRunBuiltin(*entry, name, Ze_BuiltinCall(*this, args, ret));
    Ze_ExtAPI* service = FindExtensionService(GetPlatformGlobal(), name);
    // A container without an application ends here too, as the search then returns null.
    if (service == nullptr)
        return Ze_Result(ze_ErrNoPlatformFunction);
    Ze_Result result;
    service->CallExtAPI(result, name, args, ret);
    return result;
}
