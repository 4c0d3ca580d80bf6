// The shared parts of every adaptor: the cursor name of a statement text and
// the answer to a plan request, which no engine here gives.
#include "ze_adapterdb.h"

#include <vector>

#include "ze_util.h"

Ze_Result Ze_AdapterDB::GetPlan(Ze_Provider* /*provider*/, const Ze_WString& /*statement*/,
                                const Ze_WString& /*outputDataset*/) {
    Ze_Result result;
    return result.AddMsg(ze_AdbNotSupported);
}

Ze_WString Ze_AdapterDB::StatementCursorName(const Ze_WString& statement) {
    const char16_t* units = statement;
    const int length = statement.GetLength();
    std::vector<unsigned char> bytes;
    bytes.reserve(static_cast<std::size_t>(length) * 2);
    for (int i = 0; i < length; ++i) {
        bytes.push_back(static_cast<unsigned char>(units[i] & 0xFF));
        bytes.push_back(static_cast<unsigned char>(units[i] >> 8));
    }
    const unsigned int crc = ze_crc32(0, bytes.data(), static_cast<int>(bytes.size()));
    Ze_WString name;
    name.FormatA("_CUR_%x", crc);
    return name;
}
