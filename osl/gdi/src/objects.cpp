// The handle table of drawing objects and the set of stock handles, which
// deleting leaves alone.
#include "objects_internal.h"

#include <unordered_set>

#include "handle_table_internal.h"
#include "osl/kernel/annotated_mutex.h"
#include "process_lifetime_internal.h"

namespace osl::gdi_detail {

namespace {

// Keeps drawing objects alive behind handles and remembers which handles are stock. An object
// enters through AddObject, is looked up by FindObject as a shared_ptr that outlasts its removal,
// and leaves through RemoveObject. The table locks itself, while stockMutex guards only the stock
// set. MarkStock does not check that the handle exists.
struct ObjectRegistry {
    HandleTable<GdiObject> table;
    Mutex stockMutex;
    std::unordered_set<std::uintptr_t> stock ZE_GUARDED_BY(stockMutex);
};

ObjectRegistry& Registry() {
    static ProcessLifetime<ObjectRegistry> registry;
    return registry.get();
}

std::uintptr_t Value(HGDIOBJ handle) {
    return reinterpret_cast<std::uintptr_t>(handle);
}

}  // namespace

HGDIOBJ AddObject(std::shared_ptr<GdiObject> object) {
    if (!object)
        return nullptr;
    return reinterpret_cast<HGDIOBJ>(Registry().table.Add(std::move(object)));
}

std::shared_ptr<GdiObject> FindObject(HGDIOBJ handle) {
    return Registry().table.Find(Value(handle));
}

bool IsStockObject(HGDIOBJ handle) {
    ObjectRegistry& r = Registry();
    MutexLock lock(r.stockMutex);
    return r.stock.count(Value(handle)) != 0;
}

void MarkStock(HGDIOBJ handle) {
    ObjectRegistry& r = Registry();
    MutexLock lock(r.stockMutex);
    r.stock.insert(Value(handle));
}

bool RemoveObject(HGDIOBJ handle) {
    // A stock handle counts as removed if it is live, yet its object stays in the table.
    if (IsStockObject(handle))
        return FindObject(handle) != nullptr;
    return Registry().table.Remove(Value(handle)) != nullptr;
}

}  // namespace osl::gdi_detail
