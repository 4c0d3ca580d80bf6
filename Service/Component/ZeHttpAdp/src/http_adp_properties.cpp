// Ze_HttpAdp's properties: the table, reads and writes by name, and Action's
// kinds 1 (read) and 2 (write). Flags read back as 0 or 1; the code page
// reads back as its charset name; texts that name a value ("script:",
// "expr:") are evaluated in the context when written.
#include "http_adp.h"
#include "ze_adapter_properties.h"
#include "ze_codepage.h"
#include "ze_context.h"
#include "ze_expr.h"
#include "ze_text.h"

const tag_ZE_PROPINFO Ze_HttpAdp::kPropertyTable[] = {
    {kPropName, u"Name", -1, 0, 0, 1, nullptr, u"", 0, u"Name"},
    {kPropVersion, u"Version", -1, 0, 0, 1, nullptr, u"", 0, u"Version"},
    {kPropXmlFormat, u"XMLFormat", -1, 0, 0, 2, nullptr, u"TRUE", 0, u"XMLFormat"},
    {kPropCompress, u"Compress", -1, 0, 0, 2, nullptr, u"FALSE", 0, u"Compress"},
    {kPropCodePage, u"CodePage", -1, 0, 0, 1, nullptr, u"", 0, u"CodePage"},
    {kPropScriptPath, u"ScriptPath", -1, 0, 0, 8, nullptr, u"", 0, u"ScriptPath"},
    {kPropGwServer, u"GWServer", -1, 0, 0, 1, nullptr, u"", 0, u"GWServer"},
    {kPropGwPort, u"GwPort", -1, 0, 0, 1, nullptr, u"0", 0, u"GWPort"},
    {kPropUseCache, u"UseCache", -1, 0, 0, 2, nullptr, u"TRUE", 0, u"UseCache"},
    {kPropSync, u"Sync", -1, 0, 0, 2, nullptr, u"TRUE", 0, u"Sync"},
};
const int Ze_HttpAdp::kPropertyCount = static_cast<int>(sizeof(kPropertyTable) / sizeof(kPropertyTable[0]));

std::span<const tag_ZE_PROPINFO> Ze_HttpAdp::PropertyRows() const {
    return kPropertyTable;
}

Ze_WString Ze_HttpAdp::ResolveSetting(const Ze_Variant& value) {
    const Ze_WString text = value.ToString();
    int skip = 0;
    if (ze_strnicmpW(text, u"script:", 7) == 0)
        skip = 7;
    else if (ze_strnicmpW(text, u"expr:", 5) == 0)
        skip = 5;
    if (skip == 0 || GetContext() == nullptr)
        return text;
    Ze_Variant result;
    if (GetContext()->Evaluate(text.Mid(skip), result).GetLastCode() != 0)
        return {};
    return result.ToString();
}

Ze_Result Ze_HttpAdp::ReadProperty(int id, Ze_Variant& out) {
    if (ReadNetSetting(id, out))
        return {};
    return Ze_ProtocolAdp::GetProperty(out, id);
}

Ze_Result Ze_HttpAdp::WriteProperty(int id, const Ze_Variant& value) {
    if (WriteNetSetting(id, value))
        return {};
    if (id != kPropSync)
        return Ze_ProtocolAdp::SetProperty(value, id);
    m_settings.sync = ZeFlagText(value.ToString());
    return {};
}

// Kind 1 reads, kind 2 writes; a name this table does not hold, and every
// other kind, is left to the base (which answers UseWaitCursor there).
Ze_Result Ze_HttpAdp::Action(const char16_t* name, int kind, const Ze_VariantList* args, Ze_Variant* ret) {
    if (std::optional<Ze_Result> done = ze_adp::ActOnProperty(*this, nullptr, name, kind, args, ret))
        return *done;
    return Ze_ProtocolAdp::Action(name, args, ret);
}
