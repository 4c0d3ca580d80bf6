// The shared parts of every adaptor: the cursor name of a statement text,
// the into variables of a select, result column names, and the answer to a
// plan request, which no engine here gives.
#include "ze_adapterdb.h"

#include <array>

#include "ze_adapterdbcursor.h"
#include "ze_provider.h"
#include "ze_util.h"

Ze_Result Ze_AdapterDB::GetPlan(Ze_Provider* /*provider*/, const Ze_WString& /*statement*/,
                                const Ze_WString& /*outputDataset*/) {
    Ze_Result result;
    return result.AddMsg(ze_AdbNotSupported);
}

Ze_WString Ze_AdapterDB::StatementCursorName(const Ze_WString& statement) {
    // The text's units as bytes, low byte first, fed to the CRC in chunks.
    const char16_t* units = statement;
    const int length = statement.GetLength();
    std::array<unsigned char, 512> bytes{};
    std::size_t filled = 0;
    unsigned int crc = ze_crc32(0, nullptr, 0);
    for (int i = 0; i < length; ++i) {
        bytes[filled++] = static_cast<unsigned char>(units[i] & 0xFF);
        bytes[filled++] = static_cast<unsigned char>(units[i] >> 8);
        if (filled == bytes.size()) {
            crc = ze_crc32(crc, bytes.data(), static_cast<int>(filled));
            filled = 0;
        }
    }
    crc = ze_crc32(crc, bytes.data(), static_cast<int>(filled));
    // "_CUR_" and lower-case hexadecimal without leading zeros.
    std::array<char16_t, 16> name{u'_', u'C', u'U', u'R', u'_'};
    std::size_t at = 5;
    int shift = 28;
    while (shift > 0 && ((crc >> shift) & 0xF) == 0)
        shift -= 4;
    for (; shift >= 0; shift -= 4)
        name[at++] = u"0123456789abcdef"[(crc >> shift) & 0xF];
    return Ze_WString(name.data(), static_cast<int>(at));
}

void Ze_AdapterDB::AssignIntoVariables(Ze_Provider* provider, const Ze_AdapterDBCursor& cursor) {
    const Ze_Dataset* rows = provider->GetDataset(cursor.GetCursorName());
    if (rows == nullptr || rows->GetRowCount() < 1 || cursor.GetIntoCount() == 0)
        return;
    for (int col = 0; col < rows->GetNormalCount(); ++col) {
        const Ze_WString& into = cursor.GetIntoName(rows->GetColInfo(col)->GetOrgIdx());
        if (!into.IsEmpty())
            provider->SetVar(into, rows->GetColumnNN(0, col));
    }
}

Ze_WString ZeUniqueColumnName(const Ze_Dataset& dataset, const Ze_WString& wanted) {
    if (dataset.GetColIndex(wanted) < 0)
        return wanted;
    for (int n = 1;; ++n) {
        Ze_WString candidate = wanted;
        candidate += u"_";
        candidate += n;
        if (dataset.GetColIndex(candidate) < 0)
            return candidate;
    }
}
