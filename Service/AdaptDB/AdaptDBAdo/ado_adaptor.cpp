// The ADO adaptor's connection, transactions, diagnostics and cursor list.
// A failure is logged as one line and returned; nothing waits for a user.
#include "ado_adaptor.h"

#include <cstdio>
#include <string>

#include "ado_values.h"
#include "osl/kernel/debug_output.h"
#include "ze_provider.h"

namespace {

// The view borrows the string's buffer, so the string must outlive it. A null buffer becomes an
// empty view.
std::u16string_view View(const Ze_WString& s) {
    const char16_t* data = s;
    return data ? std::u16string_view(data, static_cast<std::size_t>(s.GetLength())) : std::u16string_view();
}

Ze_WString Ascii(const char* text) {
    return Ze_WString(text, -1, 0);
}

void LogFailure(const char16_t* operation, osl::HRESULT hr, const std::u16string& description) {
    char code[16];
    // "0x", eight digits and the terminator take 11 of the 16 characters. They are plain ASCII, so
    // the loop below can widen them one by one.
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
    std::u16string line(u"ADO adaptor: ");
    line += operation;
    line += u" failed, ";
    for (const char* c = code; *c != '\0'; ++c)
        line.push_back(static_cast<char16_t>(*c));
    if (!description.empty())
        line += u": " + description;
    line += u"\n";
    osl::OutputDebugStringW(line.c_str());
}

}  // namespace

// Cursors go before the connection because their recordsets were opened on it.
Ze_AdaptorAdo::~Ze_AdaptorAdo() {
    m_cursors.clear();
    m_connection.reset();
}

// A missing provider or setting is no error here: the connection string stays empty and Connect
// reports it.
Ze_Result Ze_AdaptorAdo::Initialize() {
    const Ze_Variant* text = m_provider ? m_provider->GetEnv(u"ConnectionString") : nullptr;
    m_connectionString = text ? text->ToString() : Ze_WString();
    m_bindMethod = ZeAdoBindMethod(m_provider ? m_provider->GetEnv(u"BindMethod") : nullptr);
    return Ze_Result();
}

// Turns a failed call into messages, the adaptor's stored error and a log line. It reads the
// connection's error list, so call it while the connection that failed is still held in
// m_connection.
void Ze_AdaptorAdo::CollectErrors(Ze_Result& result, osl::HRESULT hr, const char16_t* operation) {
    m_errorCode = hr;
    char native[24];
    std::snprintf(native, sizeof native, "Native=%x", static_cast<unsigned>(hr));
    std::u16string described;
    if (m_connection) {
        // With several errors each adds a message, but the stored error text and the logged
        // description are those of the last one.
        for (const osl::ADOError& error : m_connection->Errors()) {
            const Ze_WString nativeText = Ascii(native);
            result.AddMsg(ze_AdbDiagnostic, Ze_WString::FromInteger(static_cast<int>(error.Number)), nativeText);
            described = error.Description;
            // The database's own words tell the user what went wrong; the
            // code alone stands in only when the database gave none.
            m_errorMsg = described.empty() ? nativeText : Ze_WString(described.c_str());
        }
    }
    // Covers a missing connection or an empty error list: when the result does not already end in
    // a diagnostic, hr itself is reported, so the caller gets at least one.
    if (result.Count() == 0 || result[result.Count() - 1].code != ze_AdbDiagnostic)
        result.AddMsg(ze_AdbDiagnostic, Ze_WString::FromInteger(static_cast<int>(hr)), Ze_WString(u"COM Error"));
    LogFailure(operation, hr, described);
}

Ze_Result Ze_AdaptorAdo::Connect(const Ze_WString& user, const Ze_WString& password) {
    Ze_Result result;
    // Connecting again while connected succeeds without opening anything; the new user and
    // password are not used.
    if (m_connection)
        return result;
    if (m_connectionString.IsEmpty()) {
        LogFailure(u"connect", ze_AdbConnectFailed, u"no connection string");
        return result.AddMsg(ze_AdbConnectFailed);
    }
    auto connection = std::make_unique<osl::ADOConnection>();
    const osl::HRESULT hr = connection->Open(View(m_connectionString), View(user), View(password));
    // The member takes the connection before hr is tested, since CollectErrors reads the errors
    // from there. On failure it is reset afterwards, so IsConnected answers 0.
    m_connection = std::move(connection);
    if (osl::FAILED(hr)) {
        CollectErrors(result, hr, u"connect");
        m_connection.reset();
        return result.AddMsg(ze_AdbConnectFailed);
    }
    m_inTransaction = false;
    return result;
}

Ze_Result Ze_AdaptorAdo::Disconnect() {
    m_cursors.clear();
    // Closing rolls back a transaction that never ended.
    m_connection.reset();
    m_inTransaction = false;
    return Ze_Result();
}

Ze_Result Ze_AdaptorAdo::BeginTran() {
    Ze_Result result;
    if (!m_connection)
        return Fail(result, ze_AdbNotConnected);
    // Transactions do not nest: a second begin joins the open one, and the first commit or
    // rollback ends it.
    if (m_inTransaction)
        return result;
    if (const osl::HRESULT hr = m_connection->BeginTrans(); osl::FAILED(hr)) {
        CollectErrors(result, hr, u"begin transaction");
        return result;
    }
    m_inTransaction = true;
    return result;
}

Ze_Result Ze_AdaptorAdo::EndTransaction(bool commit) {
    Ze_Result result;
    // Commit and rollback share this path and differ in the call made and in this code, which is
    // added last, after the cause.
    const int failCode = commit ? ze_AdbCommitFailed : ze_AdbRollbackFailed;
    if (!m_connection) {
        Fail(result, ze_AdbNotConnected);
        return result.AddMsg(failCode);
    }
    // Statements outside a transaction were committed as they ran.
    if (!m_inTransaction)
        return result;
    const osl::HRESULT hr = commit ? m_connection->CommitTrans() : m_connection->RollbackTrans();
    // After a failure m_inTransaction stays true, so a later commit or rollback still reaches the
    // connection instead of returning early as if nothing were open.
    if (osl::FAILED(hr)) {
        CollectErrors(result, hr, commit ? u"commit" : u"rollback");
        return result.AddMsg(failCode);
    }
    m_inTransaction = false;
    return result;
}

Ze_Result Ze_AdaptorAdo::ReleaseCursor(Ze_AdaptorAdoCursor& cursor) {
    // The recordset object itself stays with the cursor; closing drops the open rows, the bound
    // values and the parsed text.
    cursor.CloseRecordset();
    return {};
}
