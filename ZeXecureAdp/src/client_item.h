// Ze_ClientItem: the minimal embedding site through which the secured
// adapter creates its channel control without a window and keeps it alive.
// The control only enciphers, deciphers and signs, so the site answers
// nearly every request with E_NOTIMPL, unknown interfaces included.
//
// The adapter owns the site by value and never gives up its own reference,
// so the count never frees it; the site lets the control go when the
// adapter goes.
#pragma once

#include <atomic>

#include "osl/activex/com_ptr.h"
#include "osl/activex/ole_interfaces.h"

class Ze_ClientItem final : public osl::IDispatch,
                            public osl::IOleControlSite,
                            public osl::IOleClientSite,
                            public osl::IServiceProvider,
                            public osl::IOleInPlaceSite {
public:
    Ze_ClientItem() = default;
    ~Ze_ClientItem();
    Ze_ClientItem(const Ze_ClientItem&) = delete;
    Ze_ClientItem& operator=(const Ze_ClientItem&) = delete;

    // Creates the control of clsid and sets it up in this site; S_OK, or
    // the failure of the creation or of the control's SetSite.
    osl::HRESULT CreateControl(const osl::CLSID& clsid);
    // The control, or null before a successful creation.
    osl::IUnknown* Control() const { return m_control.Get(); }
    bool InPlace() const { return m_inPlace; }

    // IUnknown (one for every table)
    osl::HRESULT QueryInterface(osl::REFIID iid, void** object) override;
    osl::ULONG AddRef() override;
    osl::ULONG Release() override;
    // IDispatch: the ambient properties answer S_OK.
    osl::HRESULT Invoke(std::int32_t dispId) override;
    // IOleControlSite
    osl::HRESULT OnControlInfoChanged() override { return osl::E_NOTIMPL; }
    osl::HRESULT LockInPlaceActive(osl::BOOL) override { return osl::E_NOTIMPL; }
    osl::HRESULT OnFocus(osl::BOOL) override { return osl::E_NOTIMPL; }
    osl::HRESULT ShowPropertyFrame() override { return osl::E_NOTIMPL; }
    // IOleClientSite
    osl::HRESULT SaveObject() override { return osl::E_NOTIMPL; }
    osl::HRESULT GetContainer(osl::IUnknown**) override { return osl::E_NOTIMPL; }
    osl::HRESULT ShowObject() override { return osl::S_OK; }
    osl::HRESULT OnShowWindow(osl::BOOL) override { return osl::S_OK; }
    osl::HRESULT RequestNewObjectLayout() override { return osl::E_NOTIMPL; }
    // IServiceProvider
    osl::HRESULT QueryService(osl::REFIID, osl::REFIID, void**) override { return osl::E_NOTIMPL; }
    // IOleInPlaceSite
    osl::HRESULT GetWindow(osl::HWND* window) override;
    osl::HRESULT ContextSensitiveHelp(osl::BOOL) override { return osl::E_NOTIMPL; }
    osl::HRESULT CanInPlaceActivate() override { return osl::S_OK; }
    osl::HRESULT OnInPlaceActivate() override;
    osl::HRESULT OnUIActivate() override { return osl::E_NOTIMPL; }
    osl::HRESULT GetWindowContext(osl::RECT* position, osl::RECT* clip) override;
    osl::HRESULT Scroll(osl::SIZE) override { return osl::E_NOTIMPL; }
    osl::HRESULT OnUIDeactivate(osl::BOOL) override { return osl::E_NOTIMPL; }
    osl::HRESULT OnInPlaceDeactivate() override;
    osl::HRESULT DiscardUndoState() override { return osl::E_NOTIMPL; }
    osl::HRESULT DeactivateAndUndo() override { return osl::E_NOTIMPL; }
    osl::HRESULT OnPosRectChange(const osl::RECT*) override { return osl::E_NOTIMPL; }

private:
    osl::HWND m_window = nullptr;  // the adapter's site has none
    std::atomic<osl::ULONG> m_references{1};
    osl::ComPtr<osl::IUnknown> m_control;
    osl::ComPtr<osl::IOleObject> m_oleObject;
    bool m_inPlace = false;
};
