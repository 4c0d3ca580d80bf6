// Handle calls shared by every kernel object (close, duplicate, wait) and
// the event objects themselves.
#include "osl/kernel/event.h"

#include "osl/kernel/event_object.h"

namespace osl {

BOOL CloseHandle(HANDLE handle) {
    auto object = FindKernelObject(handle);
    if (!object || !object->closedByCloseHandle()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Whatever the object does when its last user lets go (closing a file,
    // for one) happens outside the table's lock.
    object.reset();
    return UnregisterKernelObject(handle) ? TRUE : FALSE;
}

HANDLE DuplicateHandle(HANDLE handle) {
    auto object = FindKernelObject(handle);
    if (!object)
        return nullptr;
    return RegisterKernelObject(std::move(object));
}

DWORD WaitForSingleObject(HANDLE handle, DWORD timeoutMs) {
    auto object = FindKernelObjectOf<WaitableObject>(handle);
    if (!object)
        return WAIT_FAILED;
    return object->wait(timeoutMs) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

namespace {
class EventObject final : public WaitableObject {
public:
    using WaitableObject::WaitableObject;
};
}  // namespace

HANDLE CreateEventW(void*, BOOL manualReset, BOOL initialState, LPCWSTR name) {
    if (name != nullptr) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    return RegisterKernelObject(std::make_shared<EventObject>(manualReset != FALSE, initialState != FALSE));
}

BOOL SetEvent(HANDLE event) {
    auto object = FindKernelObjectOf<EventObject>(event);
    if (!object)
        return FALSE;
    object->signal();
    return TRUE;
}

BOOL ResetEvent(HANDLE event) {
    auto object = FindKernelObjectOf<EventObject>(event);
    if (!object)
        return FALSE;
    object->reset();
    return TRUE;
}

}  // namespace osl
