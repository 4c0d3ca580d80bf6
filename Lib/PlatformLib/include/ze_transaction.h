// The failure codes of a transaction call and its dataset lists, read
// from their texts: the
// input list "server=local[:type] ..." and the output list
// "local=server ...". Both are variable-list texts (blank separated pairs,
// quotes and backslash escapes), kept sorted by their first name without
// regard to case; a name given twice keeps its last pair. Kept apart from
// the context so that the parsing can be tested and fuzzed on its own.
#pragma once

#include <vector>

#include "ze_string.h"

// The call failed; its argument is the service id.
inline constexpr int ze_ErrTransaction = static_cast<int>(0x83b03017);
// A transaction call without exactly six arguments.
inline constexpr int ze_ErrTransactionArgs = static_cast<int>(0x83b03031);

// One input pair: the dataset named local is sent under the name server.
struct Ze_TransactionInput {
    Ze_WString server;
    Ze_WString local;
    // 2 update ("U"), 1 all ("A"), 0 none ("N"), -1 the data group's method.
    int saveType = -1;
};

// One output pair: the reply's dataset server is copied into local.
struct Ze_TransactionOutput {
    Ze_WString local;
    Ze_WString server;
};

// The save type of the text after ":" (blanks trimmed; first letter counts).
int ZeTransactionSaveType(const Ze_WString& letter);
// Splits a value into the local name (before the first ":", as it stands)
// and the save type of the rest; a value whose ":" is its first character,
// or that has none, is all name and has save type -1.
Ze_TransactionInput ZeSplitTransactionInput(const Ze_WString& server, const Ze_WString& value);
std::vector<Ze_TransactionInput> ZeParseTransactionInputs(const Ze_WString& text);
std::vector<Ze_TransactionOutput> ZeParseTransactionOutputs(const Ze_WString& text);
