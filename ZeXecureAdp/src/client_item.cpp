// Ze_ClientItem: creating the control and answering its requests.
#include "client_item.h"

#include "osl/activex/class_registry.h"
#include "osl/kernel/debug_output.h"
#include "osl/ui/window.h"

namespace {
constexpr std::uint32_t kAnyServer = 0x15;

// Both ranges include their ends: -701 and -716 belong, -717 to -724 do not.
bool IsAmbientProperty(std::int32_t dispId) {
    return (dispId >= -728 && dispId <= -725) || (dispId >= -716 && dispId <= -701);
}
}  // namespace

// Lets the control go through the ComPtr members. m_references is declared ahead of them and so
// outlives them, which keeps the count usable if the control releases the site on its way out.
Ze_ClientItem::~Ze_ClientItem() = default;

// Each interface has its own table, so the casts choose which pointer is handed out. IUnknown and
// IDispatch share one, as COM wants a single identity for an object.
osl::HRESULT Ze_ClientItem::QueryInterface(osl::REFIID iid, void** object) {
    if (object == nullptr)
        return osl::E_POINTER;
    if (iid == osl::IID_IUnknown || iid == osl::IID_IDispatch)
        *object = static_cast<osl::IDispatch*>(this);
    else if (iid == osl::IID_IOleControlSite)
        *object = static_cast<osl::IOleControlSite*>(this);
    else if (iid == osl::IID_IOleClientSite)
        *object = static_cast<osl::IOleClientSite*>(this);
    else if (iid == osl::IID_IServiceProvider)
        *object = static_cast<osl::IServiceProvider*>(this);
    else if (iid == osl::IID_IOleInPlaceSite)
        *object = static_cast<osl::IOleInPlaceSite*>(this);
    else {
        *object = nullptr;
        return osl::E_NOTIMPL;
    }
    AddRef();
    return osl::S_OK;
}

osl::ULONG Ze_ClientItem::AddRef() {
    return ++m_references;
}

// Frees nothing at zero, because the adapter holds the site by value.
osl::ULONG Ze_ClientItem::Release() {
    const osl::ULONG count = m_references.load();
    return count > 0 ? --m_references : 0;
}

osl::HRESULT Ze_ClientItem::Invoke(std::int32_t dispId) {
    return IsAmbientProperty(dispId) ? osl::S_OK : osl::E_NOTIMPL;
}

osl::HRESULT Ze_ClientItem::GetWindow(osl::HWND* window) {
    if (window == nullptr)
        return osl::E_POINTER;
    *window = m_window;
    return osl::S_OK;
}

osl::HRESULT Ze_ClientItem::OnInPlaceActivate() {
    m_inPlace = true;
    return osl::S_OK;
}

osl::HRESULT Ze_ClientItem::OnInPlaceDeactivate() {
    m_inPlace = false;
    return osl::S_OK;
}

// Either pointer may be null; position and clip get the same client rectangle.
osl::HRESULT Ze_ClientItem::GetWindowContext(osl::RECT* position, osl::RECT* clip) {
    if (m_window != nullptr) {
        osl::RECT client;
        osl::GetClientRect(m_window, &client);
        if (position != nullptr)
            *position = client;
        if (clip != nullptr)
            *clip = client;
    }
    return osl::S_OK;
}

osl::HRESULT Ze_ClientItem::CreateControl(const osl::CLSID& clsid) {
    const osl::HRESULT created = osl::CoCreateInstance(clsid, nullptr, kAnyServer, osl::IID_IUnknown, m_control.Out());
    if (osl::FAILED(created)) {
        osl::OutputDebugStringW(u"CoCreateInstance failed");
        return created;
    }
    // A control without IOleObject is logged but not refused; it skips the set-up below and may
    // still get its site through IObjectWithSite.
    m_oleObject = m_control.As<osl::IOleObject>(osl::IID_IOleObject);
    if (!m_oleObject)
        osl::OutputDebugStringW(u"m_spOleObject fail");
    if (m_oleObject) {
        std::uint32_t status = 0;
        (void)m_oleObject->GetMiscStatus(osl::DVASPECT_CONTENT, &status);
        // Some controls need their site before InitNew and say so in this flag. The status starts
        // at 0, so if the query leaves it untouched the site comes after InitNew.
        const bool siteFirst = (status & osl::OLEMISC_SETCLIENTSITEFIRST) != 0;
        if (siteFirst)
            (void)m_oleObject->SetClientSite(this);
        if (auto persist = m_control.As<osl::IPersistStreamInit>(osl::IID_IPersistStreamInit))
            (void)persist->InitNew();
        if (!siteFirst)
            (void)m_oleObject->SetClientSite(this);
        (void)m_oleObject->SetHostNames(u"ZeValue", nullptr);
    }
    // The only set-up step whose failure is returned. m_control stays set even then, so go by the
    // result and not by Control(). The cast picks one of the site's several IUnknown bases.
    if (auto withSite = m_control.As<osl::IObjectWithSite>(osl::IID_IObjectWithSite))
        return withSite->SetSite(static_cast<osl::IDispatch*>(this));
    return osl::S_OK;
}
