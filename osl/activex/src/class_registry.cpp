// The class table of the layer and CoCreateInstance over it.
#include "osl/activex/class_registry.h"

#include "osl/activex/chart_control.h"
#include "osl/activex/chart_factory.h"
#include "osl/activex/com_ptr.h"
#include "osl/activex/secured_channel.h"
#include "osl/activex/secured_channel_factory.h"

namespace osl {

namespace {
struct ClassEntry {
    CLSID clsid;
    IUnknown* (*create)();
};

constexpr ClassEntry kClasses[] = {
    {CLSID_SecuredChannel, &activex_detail::CreateSecuredChannel},
    {CLSID_ChartFX, &activex_detail::CreateChartControl},
};
}  // namespace

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, std::uint32_t context, REFIID iid, void** object) {
    // The result is cleared before any other check, so that the failures returned from here leave
    // the caller a null pointer.
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (outer != nullptr)
        return CLASS_E_NOAGGREGATION;
    // The table's objects are made in this process, so a context without the in-process bit finds
    // no class.
    if ((context & CLSCTX_INPROC_SERVER) == 0)
        return REGDB_E_CLASSNOTREG;
    for (const ClassEntry& entry : kClasses) {
        if (entry.clsid == clsid) {
            // made holds the creation reference only until return. A successful QueryInterface
            // gives the caller its own, and after a failed one nothing keeps the object.
            ComPtr<IUnknown> made = ComPtr<IUnknown>::Adopt(entry.create());
            if (!made)
                return E_OUTOFMEMORY;
            return made->QueryInterface(iid, object);
        }
    }
    return REGDB_E_CLASSNOTREG;
}

}  // namespace osl
