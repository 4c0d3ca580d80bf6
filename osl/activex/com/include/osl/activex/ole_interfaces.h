// The interfaces between an embedding site and an in-process control: what
// the site offers (client site, in-place site, control site, service
// provider) and what a control may offer (object, persistence, site
// holder). Each carries only the operations a site or a control of this
// system calls; the others are left out rather than stubbed.
#pragma once

#include "osl/activex/com.h"
#include "osl/types.h"

namespace osl {

// Contracts through which an embedding site and an in-process control call each other; they hold
// no state and no behaviour. Either side reaches the other's interfaces through QueryInterface
// with the ids at the end, and lifetime runs through AddRef and Release, since the protected
// destructors keep callers from deleting through an interface pointer. Virtual slots follow
// declaration order, so sites and controls must be built against the same declarations.
inline constexpr std::uint32_t OLEMISC_SETCLIENTSITEFIRST = 0x20000;
inline constexpr std::uint32_t DVASPECT_CONTENT = 1;

class IOleClientSite : public IUnknown {
public:
    virtual HRESULT SaveObject() = 0;
    virtual HRESULT GetContainer(IUnknown** container) = 0;
    virtual HRESULT ShowObject() = 0;
    virtual HRESULT OnShowWindow(BOOL show) = 0;
    virtual HRESULT RequestNewObjectLayout() = 0;

protected:
    ~IOleClientSite() = default;
};

class IOleInPlaceSite : public IUnknown {
public:
    // OLE puts this method and ContextSensitiveHelp in a base interface, IOleWindow; here they are
    // declared directly, so the interface derives from IUnknown alone.
    virtual HRESULT GetWindow(HWND* window) = 0;
    virtual HRESULT ContextSensitiveHelp(BOOL enterMode) = 0;
    // In OLE, S_FALSE means no here. It is 1, and SUCCEEDED(1) is true, so the answer has to be
    // compared with S_OK.
    virtual HRESULT CanInPlaceActivate() = 0;
    virtual HRESULT OnInPlaceActivate() = 0;
    virtual HRESULT OnUIActivate() = 0;
    virtual HRESULT GetWindowContext(RECT* position, RECT* clip) = 0;
    virtual HRESULT Scroll(SIZE extent) = 0;
    virtual HRESULT OnUIDeactivate(BOOL undoable) = 0;
    virtual HRESULT OnInPlaceDeactivate() = 0;
    virtual HRESULT DiscardUndoState() = 0;
    virtual HRESULT DeactivateAndUndo() = 0;
    virtual HRESULT OnPosRectChange(const RECT* position) = 0;

protected:
    ~IOleInPlaceSite() = default;
};

class IOleControlSite : public IUnknown {
public:
    virtual HRESULT OnControlInfoChanged() = 0;
    virtual HRESULT LockInPlaceActive(BOOL lock) = 0;
    virtual HRESULT OnFocus(BOOL gotFocus) = 0;
    virtual HRESULT ShowPropertyFrame() = 0;

protected:
    ~IOleControlSite() = default;
};

class IServiceProvider : public IUnknown {
public:
    // service chooses who answers and iid which of its interfaces is wanted, so the result may
    // belong to another object than the one asked.
    virtual HRESULT QueryService(REFIID service, REFIID iid, void** object) = 0;

protected:
    ~IServiceProvider() = default;
};

class IOleObject : public IUnknown {
public:
    virtual HRESULT SetClientSite(IOleClientSite* site) = 0;
    virtual HRESULT SetHostNames(const char16_t* container, const char16_t* object) = 0;
    // status receives bits: a control that sets 0x20000 (OLEMISC_SETCLIENTSITEFIRST) wants
    // SetClientSite before InitNew, so the status has to be read before either call.
    virtual HRESULT GetMiscStatus(std::uint32_t aspect, std::uint32_t* status) = 0;

protected:
    ~IOleObject() = default;
};

class IPersistStreamInit : public IUnknown {
public:
    virtual HRESULT InitNew() = 0;

protected:
    ~IPersistStreamInit() = default;
};

class IObjectWithSite : public IUnknown {
public:
    // By OLE convention a null site ends the link.
    virtual HRESULT SetSite(IUnknown* site) = 0;

protected:
    ~IObjectWithSite() = default;
};

inline constexpr IID IID_IOleClientSite = MakeGuid("{00000118-0000-0000-C000-000000000046}");
inline constexpr IID IID_IOleInPlaceSite = MakeGuid("{00000119-0000-0000-C000-000000000046}");
inline constexpr IID IID_IOleControlSite = MakeGuid("{B196B289-BAB4-101A-B69C-00AA00341D07}");
inline constexpr IID IID_IServiceProvider = MakeGuid("{6D5140C1-7436-11CE-8034-00AA006009FA}");
inline constexpr IID IID_IOleObject = MakeGuid("{00000112-0000-0000-C000-000000000046}");
inline constexpr IID IID_IPersistStreamInit = MakeGuid("{7FD52380-4E07-101B-AE2D-08002B2EC713}");
inline constexpr IID IID_IObjectWithSite = MakeGuid("{FC4801A3-2BA9-11CF-A229-00AA003D7352}");

}  // namespace osl
