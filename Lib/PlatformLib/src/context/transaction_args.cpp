// Reading the dataset lists of a transaction call through the class
// library's variable-list parser, which gives blanks, quotes, escapes,
// sorting and the last-pair-wins rule in one place.
#include "ze_transaction.h"

#include "ze_variable.h"

int ZeTransactionSaveType(const Ze_WString& letter) {
    Ze_WString trimmed(letter);
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return -1;
    switch (trimmed.GetAt(0)) {
    case u'U':
    case u'u': return 2;
    case u'A':
    case u'a': return 1;
    case u'N':
    case u'n': return 0;
    default: return -1;
    }
}

Ze_TransactionInput ZeSplitTransactionInput(const Ze_WString& server, const Ze_WString& value) {
    Ze_TransactionInput input;
    input.server = server;
    const int colon = value.Find(u':');
    if (colon <= 0) {
        input.local = value;
        return input;
    }
    input.local = value.Left(colon);
    input.saveType = ZeTransactionSaveType(value.Mid(colon + 1));
    return input;
}

namespace {
// The pairs of a variable-list text, sorted by name without regard to case.
Ze_VariableList ParsePairs(const Ze_WString& text) {
    Ze_VariableList pairs(1);
    (void)pairs.SetStr(static_cast<const char16_t*>(text));
    return pairs;
}
}  // namespace

std::vector<Ze_TransactionInput> ZeParseTransactionInputs(const Ze_WString& text) {
    const Ze_VariableList pairs = ParsePairs(text);
    std::vector<Ze_TransactionInput> inputs;
    inputs.reserve(static_cast<std::size_t>(pairs.Count()));
    for (int i = 0; i < pairs.Count(); ++i)
        inputs.push_back(ZeSplitTransactionInput(pairs.Id(i), pairs.Var(i).ToString()));
    return inputs;
}

std::vector<Ze_TransactionOutput> ZeParseTransactionOutputs(const Ze_WString& text) {
    const Ze_VariableList pairs = ParsePairs(text);
    std::vector<Ze_TransactionOutput> outputs;
    outputs.reserve(static_cast<std::size_t>(pairs.Count()));
    for (int i = 0; i < pairs.Count(); ++i)
        outputs.push_back({pairs.Id(i), pairs.Var(i).ToString()});
    return outputs;
}
