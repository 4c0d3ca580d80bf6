// Running steps against an adaptor plug-in and printing their outcome.
#include "session.h"

#include <charconv>

#include "ze_dataset.h"
#include "ze_svcwrapper.h"

namespace ze_adaptor {

namespace {

// Turns steps into calls on one database adaptor and prints what comes back. The constructor puts
// the options into the provider, then loads the plug-in; steps may run only once Loaded() is true,
// because RunOperation uses the adaptor pointer unchecked. Run echoes a step, handles variable
// steps on the provider alone, and sends the rest through RunOperation, whose Outcome decides what
// is printed after the result code. Variables and datasets are looked up in the same provider,
// which outlives the single step. Text is UTF-8 at the edges and UTF-16 towards the engine.
constexpr unsigned kUtf8 = 65001;
// What the worker asks of an adaptor it loads: its service name and version.
constexpr const char16_t* kServiceName = u"AdaptDb";
constexpr long kServiceVersion = 10000;

Ze_WString Wide(std::string_view text) {
    return Ze_WString(text.data(), static_cast<int>(text.size()), kUtf8);
}

std::string Utf8(const Ze_WString& text) {
    // The pointer may be null for an empty string, so both cases end here before any conversion.
    const char16_t* units = text;
    if (units == nullptr || text.GetLength() == 0)
        return {};
    const Ze_AString bytes(units, text.GetLength(), kUtf8);
    const char* p = bytes;
    return p ? std::string(p, static_cast<std::size_t>(bytes.GetLength())) : std::string();
}

// Negative codes as the eight hexadecimal digits they are known by, the
// others (0, 100) as numbers.
std::string CodeText(int code) {
    // Sixteen characters are enough: "0x" with eight digits, or at most ten decimal digits, plus
    // the terminator. For example -1 gives 0xffffffff and 100 gives 100.
    char text[16];
    std::snprintf(text, sizeof text, code < 0 ? "0x%08x" : "%d", code < 0 ? static_cast<unsigned>(code) : code);
    return text;
}

// A missing cell, an empty variant and a null one all print as NULL, which keeps them apart from
// an empty text.
std::string CellText(const Ze_Variant* cell) {
    if (cell == nullptr || cell->vt == ZE_VT_EMPTY || cell->vt == ZE_VT_NULL)
        return "NULL";
    return Utf8(cell->ToString());
}

// Adds field to line, after separator unless line is empty.
void AppendField(std::string& line, char separator, const std::string& field, bool first) {
    // The flag decides, not the line's length: an empty first field followed by "a" must give
    // "|a", or the columns would shift.
    if (!first)
        line += separator;
    line += field;
}

bool ParseInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text has to be consumed, so "5x" fails, as do an empty text, a leading blank and a
    // number too large for int.
    return error == std::errc() && stop == end && !text.empty();
}

}  // namespace

Session::Session(const SessionOptions& options, std::FILE* out) : m_out(out), m_messages(options.messages) {
    // Settings go in before the plug-in is created and initialized. Empty ones are not set at all,
    // which leaves the adaptor its default.
    if (!options.connectionString.empty())
        m_provider.SetEnvStr(u"ConnectionString", Wide(options.connectionString));
    if (!options.bindMethod.empty())
        m_provider.SetEnvStr(u"BindMethod", Wide(options.bindMethod));
    Ze_SvcWrapper* wrapper = nullptr;
    const Ze_Result made = m_provider.CreateFrameService(Wide(options.pluginDir), Wide(options.module), nullptr,
                                                         kServiceName, kServiceVersion, u"db", wrapper, 0);
    // Returning here leaves m_adaptor null, which is what Loaded() reports.
    if (int(made) < 0 || wrapper == nullptr)
        return;
    m_adaptor = static_cast<Ze_AdapterDB*>(wrapper->GetService());
    (void)m_adaptor->Initialize();
}

bool Session::Run(const Step& step) {
    std::fprintf(m_out, "> %s%s%s\n", step.operation.c_str(), step.argument.empty() ? "" : " ", step.argument.c_str());
    // These steps need no adaptor call and, when they succeed, print nothing beyond the echoed
    // line.
    if (step.operation == "set" || step.operation == "int" || step.operation == "null") {
        if (SetVariable(step.operation, step.argument))
            return true;
        std::fprintf(m_out, "malformed: %s NAME%s\n", step.operation.c_str(), step.operation == "null" ? "" : " VALUE");
        return false;
    }
    if (step.operation == "var") {
        PrintVariable(step.argument);
        return true;
    }
    Outcome outcome;
    if (!RunOperation(step.operation, step.argument, outcome)) {
        std::fprintf(m_out, "unknown or malformed step\n");
        return false;
    }
    // The result is reported first, so its code stands above the count and the dataset.
    const bool succeeded = ReportResult(step.operation, outcome.result);
    if (succeeded && outcome.showDoneCount)
        std::fprintf(m_out, "done %ld\n", m_adaptor->GetDoneCount());
    // This does not depend on success: a failed query still shows its dataset, or "none" when the
    // provider has none by that name.
    if (!outcome.dataset.empty())
        PrintDataset(outcome.dataset);
    return succeeded;
}

bool Session::RunOperation(const std::string& operation, std::string_view argument, Outcome& outcome) {
    Ze_Result& result = outcome.result;
    // Precondition: the plug-in loaded, otherwise this dereferences null.
    Ze_AdapterDB& db = *m_adaptor;
    Ze_Provider* const provider = &m_provider;
    const Ze_WString none;
    if (operation == "connect") {
        // Each TakeWord shortens argument, so the order of these calls is the order of the words.
        // A bare "connect" passes an empty user and password.
        const std::string user = TakeWord(argument);
        const std::string password = TakeWord(argument);
        result = db.Connect(Wide(user), Wide(password));
    } else if (operation == "disconnect") {
        result = db.Disconnect();
    } else if (operation == "begin") {
        result = db.BeginTran();
    } else if (operation == "commit") {
        result = db.Commit();
    } else if (operation == "rollback") {
        result = db.Rollback();
    } else if (operation == "sql") {
        result = db.ExecuteSQL(provider, Wide(argument), nullptr, none, -1, 0);
        outcome.showDoneCount = true;
    } else if (operation == "query") {
        // The name is kept in the outcome for Run to print, and what is left of argument is the
        // statement with its inner blanks. From "out select a from t" come "out" and "select a
        // from t".
        const std::string& dataset = outcome.dataset = TakeWord(argument);
        result = db.ExecuteQuery(provider, Wide(argument), nullptr, none, -1, Wide(dataset), 0);
    } else if (operation == "open") {
        const std::string cursor = TakeWord(argument);
        result = db.OpenCursor(provider, Wide(cursor), Wide(argument), nullptr, none, -1, 0);
    } else if (operation == "fetch") {
        const std::string cursor = TakeWord(argument);
        const std::string& dataset = outcome.dataset = TakeWord(argument);
        int maxRows = 0;
        // The left side runs first and removes the row count, so the right side sees only what
        // follows it. "c1 out 5 reset" leaves "reset"; any other trailing word makes the step
        // malformed before the cursor is touched.
        if (!ParseInt(TakeWord(argument), maxRows) || (argument != "reset" && !argument.empty()))
            return false;
        result = db.FetchCursor(provider, Wide(cursor), Wide(dataset), maxRows, argument == "reset");
    } else if (operation == "close") {
        result = db.CloseCursor(provider, Wide(argument));
    } else if (operation == "tables") {
        const std::string& dataset = outcome.dataset = TakeWord(argument);
        result = db.GetTableList(provider, Wide(dataset));
    } else if (operation == "columns" || operation == "indexes") {
        const std::string& dataset = outcome.dataset = TakeWord(argument);
        // The step names the dataset first, while these calls take the table first.
        result = operation == "columns" ? db.GetColumnList(provider, Wide(argument), Wide(dataset))
                                        : db.GetIndexList(provider, Wide(argument), Wide(dataset));
    } else {
        return false;
    }
    return true;
}

bool Session::SetVariable(const std::string& operation, std::string_view argument) {
    const std::string name = TakeWord(argument);
    if (name.empty())
        return false;
    if (operation == "null") {
        m_provider.SetVar(Wide(name), Ze_Variant());
        return argument.empty();
    }
    if (operation == "int") {
        int value = 0;
        if (!ParseInt(argument, value))
            return false;
        m_provider.SetVar(Wide(name), Ze_Variant(value));
        return true;
    }
    // The rest of the line is the value, blanks and quotes included; "set a" alone stores an empty
    // text.
    m_provider.SetVar(Wide(name), Ze_Variant(Wide(argument)));
    return true;
}

// Builds one line from the overall code and the message codes: 0 without messages gives "commit:
// 0", -1 with one message of code -1 gives "sql: 0xffffffff [0xffffffff]".
bool Session::ReportResult(const std::string& label, const Ze_Result& result) {
    std::string line = label + ": " + CodeText(int(result));
    if (result.Count() > 0) {
        line += " [";
        for (int i = 0; i < result.Count(); ++i)
            AppendField(line, ' ', CodeText(result[i].code), i == 0);
        line += "]";
    }
    std::fprintf(m_out, "%s\n", line.c_str());
    if (m_messages) {
        for (int i = 0; i < result.Count(); ++i)
            std::fprintf(m_out, "  %s %s\n", CodeText(result[i].code).c_str(),
                         Utf8(result.GetMessageStr(i, kUtf8)).c_str());
    }
    // Positive codes such as 100 count as success; only negative ones fail the step.
    return int(result) >= 0;
}

void Session::PrintDataset(const std::string& name) {
    const Ze_Dataset* dataset = m_provider.GetDataset(Wide(name));
    if (dataset == nullptr) {
        std::fprintf(m_out, "%s: none\n", name.c_str());
        return;
    }
    const int rows = dataset->GetRowCount();
    const int columns = dataset->GetNormalCount();
    std::fprintf(m_out, "%s: %d row%s\n", name.c_str(), rows, rows == 1 ? "" : "s");
    // The header is printed even for zero rows, so the column names of an empty result can still
    // be checked.
    std::string header;
    for (int col = 0; col < columns; ++col)
        AppendField(header, '|', Utf8(dataset->GetColID(col)), col == 0);
    std::fprintf(m_out, "%s\n", header.c_str());
    for (int row = 0; row < rows; ++row) {
        std::string line;
        for (int col = 0; col < columns; ++col)
            AppendField(line, '|', CellText(dataset->GetColumn(row, col)), col == 0);
        std::fprintf(m_out, "%s\n", line.c_str());
    }
}

void Session::PrintVariable(const std::string& name) {
    // An unknown name that yields a null pointer prints as NULL through CellText.
    std::fprintf(m_out, "%s = %s\n", name.c_str(), CellText(m_provider.GetVar(Wide(name))).c_str());
}

}  // namespace ze_adaptor
