// Keeps an object for the whole life of the process: it is built on first
// use and never destroyed, so that calls made while other static objects are
// torn down at exit (a window system releasing its DCs) still find it.
#pragma once

#include <new>

namespace osl::gdi_detail {

template <class T>
class ProcessLifetime {
public:
    ProcessLifetime() { ::new (static_cast<void*>(storage_)) T(); }
    ProcessLifetime(const ProcessLifetime&) = delete;
    ProcessLifetime& operator=(const ProcessLifetime&) = delete;

    T& get() { return *std::launder(reinterpret_cast<T*>(storage_)); }

private:
    alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace osl::gdi_detail
