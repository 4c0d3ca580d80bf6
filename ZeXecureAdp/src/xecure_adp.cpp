// Ze_XecureAdp's life as a component: creation, the control, attributes,
// the transport objects it makes, and the wait protocol. Its properties
// and script methods lie in xecure_adp_properties.cpp.
#include "xecure_adp.h"

#include <memory>

#include "osl/activex/class_registry.h"
#include "osl/ui/msgbox.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"
#include "xecure_adp_object.h"
#include "ze_context.h"

Ze_XecureAdp::Ze_XecureAdp() = default;

// The wait window goes with its object; the gateway connection closes with
// the socket; the site lets the control go.
Ze_XecureAdp::~Ze_XecureAdp() = default;

Ze_Result Ze_XecureAdp::OnInitialize(int retry, int timeout, const Ze_WString& agent) {
    if (osl::SUCCEEDED(m_site.CreateControl(osl::CLSID_SecuredChannel))) {
        m_controlMade = 1;
        osl::ComPtr<osl::IUnknown> control;
        if (m_site.Control() != nullptr)
            (void)m_site.Control()->QueryInterface(osl::IID_IUnknown, control.Out());
        auto channel = control.As<osl::ISecuredChannel>(osl::IID_ISecuredChannel);
        if (auto setup = control.As<osl::ISecuredChannelSetup>(osl::IID_ISecuredChannelSetup))
            (void)setup->SetHost(&m_host);
        m_control = XecureControl(std::move(channel));
    } else {
        m_controlMade = 0;
    }
    m_host.SetLimits(timeout, retry);
    return Ze_NetAdapter::OnInitialize(retry, timeout, agent);
}

// The settings are copied here, on the user-interface thread.
Ze_ProtocolObject* Ze_XecureAdp::CreateAdaptorObject() {
    return std::make_unique<Ze_XecureAdpObject>(*this, GetContext()).release();
}

// The session of the gate address ends (also for "0"); the site keeps the
// control until the adapter goes.
void Ze_XecureAdp::OnFinalize() {
    if (!m_control.Held())
        return;
    (void)m_control.EndSession(m_settings.gateAddress, nullptr, nullptr);
    m_control = XecureControl({});
}

void Ze_XecureAdp::ShowControlError(osl::HRESULT status) {
    Ze_WString text;
    text.Format(u"Error Code: 0x%X", static_cast<unsigned>(status));
    (void)osl::MessageBox(nullptr, text, u"COM Error", osl::MB_OK);
}

// The top window above the context's: parents while a child, then owners.
osl::HWND Ze_XecureAdp::OwnerWindow() {
    osl::HWND window = GetContext() != nullptr ? GetContext()->GetWindowHandle() : nullptr;
    while (window != nullptr) {
        const osl::HWND next = (osl::GetWindowLong(window, osl::GWL_STYLE) & osl::WS_CHILD) != 0
                                   ? osl::GetParent(window)
                                   : osl::GetWindow(window, osl::GW_OWNER);
        if (next == nullptr)
            break;
        window = next;
    }
    return window;
}

// A show with a count of 0 takes the count to 1 and, for a popup window's
// context, opens the dialog; the release that brings the count back to 0
// closes it, so that no dialog outlives its request.
void Ze_XecureAdp::HandleWaitRequest(const XecureWaitRequest& record) {
    if (record.request == 2) {
        ShowControlError(static_cast<osl::HRESULT>(record.text.ToInteger()));
        return;
    }
    if (record.request != 1)
        return;
    if (record.show == 0) {
        if (m_waitCount > 0 && --m_waitCount == 0)
            m_waitDialog.Close();
        return;
    }
    if (m_waitCount > 0)
        return;
    m_waitCount = 1;
    m_waitDialog.SetText(m_settings.showText);
    Ze_Context* context = GetContext();
    if (context == nullptr || context->IsPopupWindow() == 0)
        return;
    osl::HWND parent = nullptr;
    if (Ze_Component* form = context->GetForm())
        parent = static_cast<osl::HWND>(const_cast<void*>(form->GetHandle()));
    (void)m_waitDialog.Create(Ze_XecureWaitDlg::kTemplateId, parent != nullptr ? parent : OwnerWindow());
}
