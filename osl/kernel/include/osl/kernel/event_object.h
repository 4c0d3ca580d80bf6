// The objects behind kernel handles and the table that maps handles to
// them. Used by the areas that issue handles (threads, processes, events,
// files); callers of the platform layer use event.h.
#pragma once

#include <memory>
#include <vector>

#include "osl/kernel/annotated_mutex.h"
#include "osl/kernel/event.h"
#include "osl/kernel/event_errors.h"
#include "osl/kernel/last_error.h"

namespace osl {

class KernelObject {
public:
    virtual ~KernelObject() = default;
    // False for objects that have their own closing call (a directory
    // search is closed by FindClose, not CloseHandle).
    virtual bool closedByCloseHandle() const { return true; }
};

// Told whenever a waitable object it watches becomes signalled, so that a
// thread can wait for the object and for something else at once.
class SignalWatcher {
public:
    // Runs on the signalling thread under the object's lock: it must be
    // short and must not touch the object.
    virtual void signalled() = 0;

protected:
    ~SignalWatcher() = default;
};

// An object with a signalled state that WaitForSingleObject waits on.
class WaitableObject : public KernelObject {
public:
    explicit WaitableObject(bool manualReset, bool signalled = false)
        : manualReset_(manualReset), signalled_(signalled) {}

    void signal();
    void reset();
    // True when the object was (or became) signalled within the time-out;
    // an auto-reset object is reset by the wait that it releases.
    bool wait(DWORD timeoutMs);

    // A watcher hears of every signal from addWatcher until removeWatcher
    // returns; after that it is never called again.
    void addWatcher(SignalWatcher* watcher);
    void removeWatcher(SignalWatcher* watcher);

private:
    Mutex mutex_;
    ConditionVariable changed_;
    const bool manualReset_;
    bool signalled_ ZE_GUARDED_BY(mutex_);
    std::vector<SignalWatcher*> watchers_ ZE_GUARDED_BY(mutex_);
};

// Enters an object into the handle table; null (with
// ERROR_NOT_ENOUGH_MEMORY) only when the table cannot grow.
HANDLE RegisterKernelObject(std::shared_ptr<KernelObject> object);

// The object a handle names, or null (ERROR_INVALID_HANDLE set) when the
// handle is unknown or names an object of another kind.
std::shared_ptr<KernelObject> FindKernelObject(HANDLE handle);

template <class T>
std::shared_ptr<T> FindKernelObjectOf(HANDLE handle) {
    auto object = std::dynamic_pointer_cast<T>(FindKernelObject(handle));
    if (!object)
        SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

// Removes a handle from the table and gives back its object (null and
// ERROR_INVALID_HANDLE when the handle is unknown).
std::shared_ptr<KernelObject> UnregisterKernelObject(HANDLE handle);

}  // namespace osl
