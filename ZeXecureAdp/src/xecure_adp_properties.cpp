// Ze_XecureAdp's properties and script methods: the two tables, reads and
// writes by name, and Action's kinds 1 (read), 2 (write) and the methods
// that call the control directly.
#include "xecure_adp.h"
#include "ze_adapter_properties.h"
#include "ze_codepage.h"
#include "ze_component_codes.h"
#include "ze_context.h"
#include "ze_text.h"
#include "ze_variant.h"

// Connects names used by scripts with the adapter's settings and the channel control. Action first
// tries the name as a property, then as a method; a method runs here only while the control is
// held, otherwise the call goes to Ze_Component. Property reads and writes are offered to the
// shared network settings first, then to this class's switch, and last to Ze_ProtocolAdp. The ids
// in both tables are the link to those switches, so a new row needs a matching case unless a base
// handles it.
const tag_ZE_PROPINFO Ze_XecureAdp::kPropertyTable[] = {
    {kPropName, u"Name", -1, 0, 0, 1, nullptr, u"", 0, u"Name"},
    {kPropVersion, u"Version", -1, 0, 0, 1, nullptr, u"", 0, u"Version"},
    {kPropXmlFormat, u"XMLFormat", -1, 0, 0, 2, nullptr, u"TRUE", 0, u"XMLFormat"},
    {kPropSync, u"Sync", -1, 0, 0, 2, nullptr, u"TRUE", 0, u"Sync"},
    {kPropUseWaitCursor, u"UseWaitCursor", -1, 0, 0, 2, nullptr, u"TRUE", 0, u"UseWaitCursor"},
    {kPropCompress, u"Compress", -1, 0, 0, 2, nullptr, u"FALSE", 0, u"Compress"},
    {kPropCodePage, u"CodePage", -1, 0, 0, 1, nullptr, u"0", 0, u"CodePage"},
    {kPropScriptPath, u"ScriptPath", -1, 0, 0, 8, nullptr, u"0", 0, u"ScriptPath"},
    {kPropGwServer, u"GWServer", -1, 0, 0, 1, nullptr, u"", 0, u"GWServer"},
    {kPropGwPort, u"GwPort", -1, 0, 0, 1, nullptr, u"0", 0, u"GWPort"},
    {kPropUseCache, u"UseCache", -1, 0, 0, 2, nullptr, u"TRUE", 0, u"UseCache"},
    {kPropXgateAddr, u"XgateAddr", -1, 0, 0, 1, nullptr, u"", 0, u"XgateAddr"},
    {kPropEndSessionFg, u"EndSessionFg", -1, 0, 0, 2, nullptr, u"FALSE", 0, u"EndSessionFg"},
    {kPropMethod, u"Method", -1, 0, 0, 1, nullptr, u"", 0, u"Method"},
    {kPropQsEnc, u"Qs_Enc", -1, 0, 0, 2, nullptr, u"FALSE", 0, u"Qs_Enc"},
    {kPropLogDir, u"LogDir", -1, 0, 0, 8, nullptr, u"", 0, u"LogDir"},
    {kPropPData, u"P_data", -1, 0, 0, 1, nullptr, u"", 0, u"P_data"},
    {kPropShowText, u"ShowText", -1, 0, 0, 1, nullptr, u"", 0, u"ShowText"},
    {kPropShowflag, u"Showflag", -1, 0, 0, 2, nullptr, u"", 0, u"Showflag"},
    {kPropShowleft, u"Showleft", -1, 0, 0, 0, nullptr, u"", 0, u"Showleft"},
    {kPropShowtop, u"Showtop", -1, 0, 0, 0, nullptr, u"", 0, u"Showtop"},
};

// The number after each name is the argument count, the same that RunScriptMethod demands through
// needs; keep the two in step. The next one is 0 for EndSession, the method that gives no answer.
const tag_ZE_DATAINFO Ze_XecureAdp::kMethodTable[] = {
    {kMethodBlockenc, u"Blockenc", 4, 1, u"Blockenc(bxgate,burl,bbuff,bcall)"},
    {kMethodLasterrcode, u"Lasterrcode", 0, 1, u"Lasterrcode()"},
    {kMethodLasterrmsg, u"Lasterrmsg", 0, 1, u"Lasterrmsg()"},
    {kMethodEndSession, u"EndSession", 1, 0, u"EndSession(addr)"},
    {kMethodSignData, u"SignData", 5, 1, u"SignData(bxgate,acert,plain,splain,sign)"},
};

namespace {
// Sync, UseWaitCursor and Showflag: "1" is no "true" for these three.
int StrictFlagOf(const Ze_WString& text) {
    // Case does not matter, so "TRUE" gives 1. Other text, empty included, gives 0 and raises no
    // error.
    return text.CompareNoCase(u"true") == 0 ? 1 : 0;
}
// A text through 8-bit text in the process code page and back.
Ze_WString ThroughNarrow(const Ze_WString& text) {
    // Characters that the process code page lacks do not survive the round trip. Empty text
    // returns early and skips both conversions.
    if (text.IsEmpty())
        return {};
    const Ze_AString narrow(static_cast<const char16_t*>(text), -1, 0);
    return Ze_WString(static_cast<const char*>(narrow), -1, 0);
}
// A missing list or item reads as empty text, so callers need no null checks. RunScriptMethod
// still tests the count first, to tell a missing argument from an empty one.
Ze_WString ArgumentText(const Ze_VariantList* args, int i) {
    const Ze_Variant* value = args != nullptr ? args->GetItem(i) : nullptr;
    return value != nullptr ? value->ToString() : Ze_WString();
}
}  // namespace

std::span<const tag_ZE_PROPINFO> Ze_XecureAdp::PropertyRows() const {
    return kPropertyTable;
}

int Ze_XecureAdp::FindMethodId(const char16_t* name) {
    return ze_adp::FindRowId(kMethodTable, name);
}

Ze_Result Ze_XecureAdp::ReadProperty(int id, Ze_Variant& out) {
    // True means the shared settings knew the id and have filled out; the switch below sees just
    // the remaining ids.
    if (ReadNetSetting(id, out))
        return {};
    const XecureAdpSettings& s = m_settings;
    switch (id) {
    case kPropUseWaitCursor: out = s.useWaitCursor; break;
    case kPropEndSessionFg: out = s.endSession; break;
    case kPropQsEnc: out = s.queryEnciphering; break;
    case kPropShowflag: out = s.showFlag; break;
    case kPropShowleft: out = s.showLeft; break;
    case kPropShowtop: out = s.showTop; break;
    case kPropXgateAddr: out = s.gateAddress; break;
    case kPropMethod: out = s.method; break;
    case kPropLogDir: out = s.logDir; break;
    case kPropShowText: out = s.showText; break;
    // The post data is kept as 8-bit bytes, so it is read back as binary although it is written as
    // text.
    case kPropPData: {
        Ze_Buffer bytes;
        bytes.Set(reinterpret_cast<const unsigned char*>(s.postData.data()), static_cast<long>(s.postData.size()));
        out.SetBinary(bytes);
        break;
    }
    default: return Ze_ProtocolAdp::GetProperty(out, id);
    }
    return {};
}

Ze_Result Ze_XecureAdp::WriteProperty(int id, const Ze_Variant& value) {
    if (WriteNetSetting(id, value))
        return {};
    XecureAdpSettings& s = m_settings;
    switch (id) {
    // The flags use two parsers: ZeFlagText for this one and Qs_Enc, StrictFlagOf for the three
    // below. Moving a flag from one to the other can change what existing scripts set.
    case kPropEndSessionFg: s.endSession = ZeFlagText(value.ToString()); break;
    case kPropQsEnc: s.queryEnciphering = ZeFlagText(value.ToString()); break;
    case kPropSync: s.sync = StrictFlagOf(value.ToString()); break;
    case kPropUseWaitCursor: s.useWaitCursor = StrictFlagOf(value.ToString()); break;
    case kPropShowflag: s.showFlag = StrictFlagOf(value.ToString()); break;
    case kPropShowleft: s.showLeft = value.ToString().ToInteger(); break;
    case kPropShowtop: s.showTop = value.ToString().ToInteger(); break;
    case kPropXgateAddr: s.gateAddress = ResolveValue(value); break;
    case kPropMethod: s.method = ResolveValue(value); break;
    case kPropLogDir: s.logDir = ResolveValue(value); break;
    case kPropShowText: s.showText = ResolveValue(value); break;
    case kPropPData: {
        const Ze_WString text = ResolveValue(value);
        // Converted once, at the time of writing, because SecuredCall sends these bytes as they
        // stand. Characters outside the process code page are lost here.
        const Ze_AString narrow = text.IsEmpty() ? Ze_AString() : Ze_AString(static_cast<const char16_t*>(text), -1, 0);
        // Empty text is assigned as "" rather than through the pointer of an empty string, and so
        // clears earlier post data.
        s.postData.assign(narrow.IsEmpty() ? "" : static_cast<const char*>(narrow));
        break;
    }
    default: return Ze_ProtocolAdp::SetProperty(value, id);
    }
    return {};
}

Ze_Result Ze_XecureAdp::Action(const char16_t* name, int kind, const Ze_VariantList* args, Ze_Variant* ret) {
    // An empty optional means that the name is no property to act on; just then is it looked up as
    // a method.
    if (std::optional<Ze_Result> done = ze_adp::ActOnProperty(*this, nullptr, name, kind, args, ret))
        return *done;
    const int method = FindMethodId(name);
    // An unknown name is reported before the control is tested, so it gives the same error with or
    // without a control.
    if (method < 0) {
        Ze_Result result;
        result.AddMsg(ze_ErrNoMethod, GetID(), name);
        return result;
    }
    if (!m_control.Held())
        return Ze_Component::Action(name, args, ret);
    return RunScriptMethod(method, args, ret);
}

// On the user-interface thread: a failed control call shows its box here.
Ze_Result Ze_XecureAdp::RunScriptMethod(int id, const Ze_VariantList* args, Ze_Variant* ret) {
    const int count = args != nullptr ? args->Count() : 0;
    Ze_Result result;
    // Records the argument error in result, which the caller then returns. Surplus arguments pass
    // and are ignored.
    const auto needs = [&](int n) {
        if (count >= n)
            return true;
        result.AddMsg(ze_ErrArgumentCount, GetID());
        return false;
    };
    // ShowControlError is static, so no object is needed and the calls below pass a null context.
    const XecureControl::Reporter report = [](void*, osl::HRESULT status) {
        ShowControlError(status);
    };
    Ze_Variant answer;
    switch (id) {
    case kMethodBlockenc: {
        if (!needs(4))
            return result;
        // The lock that the transport objects take on their worker threads, so a script's encipher
        // call waits until theirs is done.
        const std::lock_guard<std::mutex> lock(m_shared.controlLock);
        answer = ThroughNarrow(m_control.BlockEncipher(ArgumentText(args, 0), ArgumentText(args, 1),
                                                       ArgumentText(args, 2), ArgumentText(args, 3), report, nullptr));
        break;
    }
    case kMethodLasterrcode: answer = m_control.LastErrorCode(report, nullptr); break;
    case kMethodLasterrmsg: answer = ThroughNarrow(m_control.LastErrorMessage(report, nullptr)); break;
    case kMethodEndSession:
        if (!needs(1))
            return result;
        (void)m_control.EndSession(ArgumentText(args, 0), report, nullptr);
        // Leaves before the common end, so ret keeps its former value.
        return result;
    case kMethodSignData:
        if (!needs(5))
            return result;
        // The length comes from the script's fourth argument, converted from text, and is not
        // measured from the plain text.
        answer =
            ThroughNarrow(m_control.Sign(ArgumentText(args, 0), ArgumentText(args, 1), ArgumentText(args, 2),
                                         ArgumentText(args, 3).ToInteger(), ArgumentText(args, 4), report, nullptr));
        break;
    default: break;
    }
    // A caller that wants no answer may pass null. The returns above for too few arguments skip
    // this and leave ret as it was.
    if (ret != nullptr)
        *ret = answer;
    return result;
}
