// Ze_XecureAdp: the secured protocol adapter (schemes xecurehttp and
// xecurehttps for transactions, http and https for documents). It keeps its
// protocol's settings as component properties, holds the one channel
// control of the adapter through its site, offers five script methods that
// call the control directly, and makes one transport object per request
// (Ze_XecureAdpObject), handing it a copy of the settings and the shared
// part below. The wait protocol of the transport objects runs here, on the
// user-interface thread.
#pragma once

#include <mutex>

#include "channel_host.h"
#include "client_item.h"
#include "osl/activex/secured_channel.h"
#include "wait_dialog.h"
#include "xecure_adp_settings.h"
#include "ze_net_adapter.h"

// The control's operations as the adapter and its transport objects call
// them. A call whose object-layer status fails is reported through
// reportFailure and counts as an empty answer.
class XecureControl {
public:
    using Reporter = void (*)(void* context, osl::HRESULT status);

    explicit XecureControl(osl::ComPtr<osl::ISecuredChannel> channel) : m_channel(std::move(channel)) {}
    bool Held() const { return static_cast<bool>(m_channel); }

    Ze_WString BlockEncipher(const Ze_WString& gate, const Ze_WString& path, const Ze_WString& data,
                             const Ze_WString& method, Reporter report, void* context);
    Ze_WString BlockDecipher(const Ze_WString& gate, const Ze_WString& cipher, Reporter report, void* context);
    int EndSession(const Ze_WString& gate, Reporter report, void* context);
    int LastErrorCode(Reporter report, void* context);
    Ze_WString LastErrorMessage(Reporter report, void* context);
    Ze_WString Sign(const Ze_WString& gate, const Ze_WString& certificate, const Ze_WString& plain, int plainLength,
                    const Ze_WString& signText, Reporter report, void* context);

private:
    osl::ComPtr<osl::ISecuredChannel> m_channel;
};

// What the transport objects of one adapter share across worker threads:
// the gateway connection and the lock taken around block encipher and
// decipher.
struct XecureAdpShared : Ze_NetAdpShared {
    std::mutex controlLock;
};

// The record of the wait protocol (CallBackFromMainWnd).
struct XecureWaitRequest {
    int request = 0;  // 1: a wait request; 2: report a failed control call
    int show = 0;     // 1 show, 0 release
    Ze_WString text;  // the scheme; for 2, the report
};

class Ze_XecureAdp : public Ze_NetAdapter {
public:
    enum : int {
        kPropXgateAddr = 7,
        kPropEndSessionFg = 8,
        kPropMethod = 9,
        kPropQsEnc = 10,
        kPropLogDir = 11,
        kPropPData = 12,
        kPropShowText = 14,
        kPropShowflag = 15,
        kPropShowleft = 16,
        kPropShowtop = 17,
        kPropUseWaitCursor = 18,
    };
    enum : int { kMethodBlockenc = 101, kMethodLasterrcode, kMethodLasterrmsg, kMethodEndSession, kMethodSignData };

    Ze_XecureAdp();
    ~Ze_XecureAdp() override;

    Ze_Result Action(const char16_t* name, int kind, const Ze_VariantList* args, Ze_Variant* ret) override;
    // The control first, then the settings of every HTTP-carried adapter.
    Ze_Result OnInitialize(int retry, int timeout, const Ze_WString& agent) override;
    Ze_ProtocolObject* CreateAdaptorObject() override;
    void OnFinalize() override;

    const XecureAdpSettings& Settings() const noexcept { return m_settings; }
    XecureAdpShared& Shared() noexcept { return m_shared; }
    // The control, or an empty one when none is held.
    XecureControl& Control() noexcept { return m_control; }
    bool HasControl() const noexcept { return m_controlMade != 0; }

    // The wait protocol and control reports, on the user-interface thread.
    void HandleWaitRequest(const XecureWaitRequest& record);
    int WaitCount() const noexcept { return m_waitCount; }
    bool WaitDialogShown() const noexcept { return m_waitDialog.IsOpen(); }

    // Shows the "COM Error" box (user-interface thread only).
    static void ShowControlError(osl::HRESULT status);

    static const tag_ZE_PROPINFO kPropertyTable[];
    static const tag_ZE_DATAINFO kMethodTable[];

protected:
    std::span<const tag_ZE_PROPINFO> PropertyRows() const override;
    Ze_Result ReadProperty(int id, Ze_Variant& out) override;
    Ze_Result WriteProperty(int id, const Ze_Variant& value) override;
    Ze_NetAdpSettings& NetSettings() override { return m_settings; }

private:
    static int FindMethodId(const char16_t* name);
    Ze_Result RunScriptMethod(int id, const Ze_VariantList* args, Ze_Variant* ret);
    osl::HWND OwnerWindow();

    XecureAdpSettings m_settings;
    XecureAdpShared m_shared;
    int m_controlMade = 0;
    // The host outlives the site, which lets the control go first.
    XecureChannelHost m_host;
    Ze_ClientItem m_site;
    XecureControl m_control{{}};
    Ze_XecureWaitDlg m_waitDialog;
    int m_waitCount = 0;
};
