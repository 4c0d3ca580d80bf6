// ComPtr: one counted reference to an interface, released when the holder
// goes, so that no path forgets a Release.
#pragma once

#include <utility>

#include "osl/activex/com.h"

namespace osl {

template <class Interface>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr& other) : m_p(other.m_p) {
        if (m_p != nullptr)
            m_p->AddRef();
    }
    ComPtr(ComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(m_p, other.m_p);
        return *this;
    }
    ~ComPtr() { Reset(); }

    // Takes over a reference the caller already holds.
    static ComPtr Adopt(Interface* p) {
        ComPtr held;
        held.m_p = p;
        return held;
    }

    void Reset() {
        if (Interface* p = std::exchange(m_p, nullptr))
            p->Release();
    }
    // The slot QueryInterface and CoCreateInstance fill; drops what is held.
    void** Out() {
        Reset();
        return reinterpret_cast<void**>(&m_p);
    }
    // Asks the held object for another interface.
    template <class Other>
    ComPtr<Other> As(REFIID iid) const {
        ComPtr<Other> other;
        if (m_p != nullptr && FAILED(m_p->QueryInterface(iid, other.Out())))
            other.Reset();
        return other;
    }

    Interface* Get() const { return m_p; }
    Interface* operator->() const { return m_p; }
    Interface& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    Interface* m_p = nullptr;
};

}  // namespace osl
