// Arbitrary UTF-16 units as statement text: scanned with both marker forms,
// which must record the same names, then substituted with a hostile text
// value for every parameter. Neither step may overrun, hang or leak.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ze_adaptdb_codes.h"
#include "ze_adapterdbcursor.h"
#include "ze_sqlscan.h"
#include "ze_variable.h"

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192)
        return 0;
    std::u16string text(size / 2, u'\0');
    if (!text.empty())
        std::memcpy(text.data(), data, text.size() * 2);

    const Ze_SqlScan ordered = ZeScanStatement(text, ze_AdbBindOrdered);
    const Ze_SqlScan replace = ZeScanStatement(text, ze_AdbBindReplace);
    Check(ordered.params == replace.params && ordered.intos == replace.intos);
    Check(ordered.returnsRows == replace.returnsRows);
    for (const std::u16string& name : ordered.params)
        Check(name.size() <= static_cast<std::size_t>(ze_SqlMaxNameLength));

    Ze_AdapterDBCursor cursor;
    const std::u16string terminated = text.substr(0, text.find(u'\0'));
    if (terminated.empty())
        return 0;
    (void)cursor.ParseStatement(Ze_WString(terminated.c_str()), ze_AdbBindReplace, 1);
    cursor.RemoveDuplicateParams();
    Ze_VariableList values;
    for (int i = 0; i < cursor.GetParamCount(); ++i)
        values.AddStr(cursor.GetParamName(i), Ze_WString(u"it's ?x? --"));
    Ze_VariableListChain chain(&values);
    const Ze_Result result = cursor.SubstituteParameters(nullptr, &chain, nullptr, 0, 0);
    if (cursor.GetParamCount() > 0 && int(result) == 0) {
        const char16_t* out = cursor.GetSubstitutedText();
        Check(out != nullptr);
    }
    return 0;
}
