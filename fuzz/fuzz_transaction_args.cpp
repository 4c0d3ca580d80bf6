// Bytes read as UTF-8 text through both dataset-list readers of a
// transaction call, and each value through the save-type split, so that
// quotes, escapes, colons and repeated names meet the parser.
#include <cstddef>
#include <cstdint>

#include "ze_transaction.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kMaxInput = 16 * 1024;
    if (size > kMaxInput)
        return 0;
    const Ze_WString text(reinterpret_cast<const char*>(data), static_cast<int>(size), 65001);
    for (const Ze_TransactionInput& input : ZeParseTransactionInputs(text)) {
        if (input.saveType < -1 || input.saveType > 2)
            __builtin_trap();
    }
    for (const Ze_TransactionOutput& output : ZeParseTransactionOutputs(text))
        (void)ZeSplitTransactionInput(output.local, output.server);
    return 0;
}
