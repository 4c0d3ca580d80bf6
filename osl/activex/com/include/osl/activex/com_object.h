// A reference-counted object of the layer answering one interface (and
// IUnknown): the counting and querying every small object repeats.
#pragma once

#include <atomic>
#include <memory>

#include "osl/activex/com.h"

namespace osl::activex_detail {

template <class Derived, class Interface, const IID& kIid>
class SingleInterfaceObject : public Interface {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        if (iid != IID_IUnknown && iid != kIid) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override {
        const ULONG left = --m_references;
        if (left == 0) {
            const std::unique_ptr<Derived> last(static_cast<Derived*>(this));  // lives by its count
        }
        return left;
    }

    // A new object with one reference, handed out as its interface.
    template <class... Args>
    static HRESULT Create(Interface** out, Args&&... args) {
        if (out == nullptr)
            return E_POINTER;
        *out = static_cast<Interface*>(std::make_unique<Derived>(std::forward<Args>(args)...).release());
        return S_OK;
    }

protected:
    ~SingleInterfaceObject() = default;

private:
    std::atomic<ULONG> m_references{1};
};

}  // namespace osl::activex_detail
