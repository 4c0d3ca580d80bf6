// The ODBC adaptor's connection, transactions, diagnostics and cursor list.
// Autocommit goes off at connect and SQLEndTran ends every transaction, so
// the statements of one job commit or roll back together.
#include "odbc_adaptor.h"

#include <dlfcn.h>

#include <algorithm>

#include "odbc_login.h"
#include "ze_provider.h"

namespace {

// Counted in SQLWCHAR units, not bytes, as the wide ODBC calls that receive it expect.
constexpr SQLSMALLINT kMessageUnits = 2048;
constexpr SQLSMALLINT kConnectOutUnits = 1024;

// A missing provider and a missing setting both give empty text, so callers need no null checks.
Ze_WString EnvText(const Ze_Provider* provider, const char16_t* name) {
    const Ze_Variant* value = provider ? provider->GetEnv(name) : nullptr;
    return value ? value->ToString() : Ze_WString();
}

// The driver manager keeps process-wide state (its driver and setting
// caches) that it releases only at process exit. Unloading it together with
// this plug-in would strand that state, so the first connection keeps the
// manager loaded for the life of the process.
void KeepDriverManagerLoaded() {
    Dl_info info{};
    // dladdr finds the file of the library that holds SQLAllocHandle. RTLD_NOLOAD then opens only
    // what is already loaded, and RTLD_NODELETE marks it as staying, so the returned handle need
    // not be kept. If the lookup fails, connecting goes on without this.
    if (dladdr(reinterpret_cast<void*>(&SQLAllocHandle), &info) != 0 && info.dli_fname != nullptr)
        dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace

// Cursors go first because they work on the connection. The rollback precedes the disconnect, as
// ODBC refuses to disconnect while a transaction is open. Return codes are ignored, since a
// destructor has nowhere to report them.
Ze_AdaptorOdbc::~Ze_AdaptorOdbc() {
    DropCursors();
    if (m_connection != SQL_NULL_HDBC) {
        SQLEndTran(SQL_HANDLE_DBC, m_connection, SQL_ROLLBACK);
        SQLDisconnect(m_connection);
    }
    ReleaseConnection();
}

// The connection is freed before the environment, which ODBC will not free while it still has
// connections. Clearing both handles makes a second call harmless. An open connection must be
// disconnected by the caller beforehand.
void Ze_AdaptorOdbc::ReleaseConnection() {
    if (m_connection != SQL_NULL_HDBC)
        SQLFreeHandle(SQL_HANDLE_DBC, m_connection);
    if (m_environment != SQL_NULL_HENV)
        SQLFreeHandle(SQL_HANDLE_ENV, m_environment);
    m_connection = SQL_NULL_HDBC;
    m_environment = SQL_NULL_HENV;
}

// Only reads settings; nothing is opened until Connect.
Ze_Result Ze_AdaptorOdbc::Initialize() {
    m_connectionString = EnvText(m_provider, u"ConnectionString");
    const Ze_Variant* reuse = m_provider ? m_provider->GetEnv(u"ReuseCursor") : nullptr;
    m_reuseCursor = reuse ? reuse->ToInteger() : 0;
    // Any word other than "Replace" means ordered binding here, whereas ZeAdoBindMethod gives
    // unknown words a method of their own.
    m_bindMethod =
        EnvText(m_provider, u"BindMethod").CompareNoCase(u"Replace") == 0 ? ze_AdbBindReplace : ze_AdbBindOrdered;
    m_dictionaryMode = m_connectionString.Findi(u"Oracle") >= 0 ? 1 : 0;
    return Ze_Result();
}

// Reads from the statement if there is one, else from the connection, else from the environment.
// It must run before the failed handle is freed, because the diagnostics go with it.
void Ze_AdaptorOdbc::CollectErrors(Ze_Result& result, SQLHSTMT statement) {
    SQLSMALLINT type = SQL_HANDLE_STMT;
    SQLHANDLE handle = statement;
    if (statement == SQL_NULL_HSTMT) {
        type = m_connection != SQL_NULL_HDBC ? SQL_HANDLE_DBC : SQL_HANDLE_ENV;
        handle = m_connection != SQL_NULL_HDBC ? m_connection : m_environment;
    }
    // Records count from 1 and the loop ends at the first call that returns none. The result
    // collects every record, while m_errorMsg is overwritten each time and ends up with the last
    // one.
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        std::vector<SQLWCHAR> text(static_cast<std::size_t>(kMessageUnits) + 1, 0);
        SQLSMALLINT textLength = 0;
        const SQLRETURN rc =
            SQLGetDiagRecW(type, handle, record, state, &native, text.data(), kMessageUnits, &textLength);
        if (!ZeSqlOk(rc)) {
            // With no record at all there is no message to keep, so the bare return code becomes
            // the error code.
            if (record == 1)
                m_errorCode = rc;
            return;
        }
        // The driver reports the full length even when it had to cut the message, so the length is
        // limited to the 2047 units that fit before the terminator.
        m_errorMsg = ZeFromSqlText(text.data(), std::clamp<long>(textLength, 0, kMessageUnits - 1));
        m_errorCode = ze_AdbDiagnostic;
        result.AddMsg(ze_AdbDiagnostic, ZeFromSqlText(state, 5), m_errorMsg);
    }
}

Ze_Result Ze_AdaptorOdbc::Connect(const Ze_WString& user, const Ze_WString& password) {
    Ze_Result result;
    // Connecting twice is a success that keeps the open connection and ignores the new user and
    // password.
    if (m_connection != SQL_NULL_HDBC)
        return result;
    KeepDriverManagerLoaded();
    if (SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_environment) == SQL_ERROR) {
        m_environment = SQL_NULL_HENV;
        return result.AddMsg(ze_AdbConnectFailed);
    }
    // The ODBC version has to be set before a connection handle is allocated; the driver manager
    // refuses the allocation otherwise.
    SQLSetEnvAttr(m_environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (SQLAllocHandle(SQL_HANDLE_DBC, m_environment, &m_connection) == SQL_ERROR) {
        // With this handle null, CollectErrors turns to the environment, where the reason for a
        // failed connection allocation is recorded. ReleaseConnection may follow only after that.
        m_connection = SQL_NULL_HDBC;
        CollectErrors(result, SQL_NULL_HSTMT);
        ReleaseConnection();
        return result.AddMsg(ze_AdbConnectFailed);
    }
    ZeOdbcAppendLogin(m_connectionString, user, password);
    std::vector<SQLWCHAR> text = ZeToSqlText(m_connectionString);
    std::vector<SQLWCHAR> completed(static_cast<std::size_t>(kConnectOutUnits), 0);
    SQLSMALLINT completedLength = 0;
    // No prompting means the connection string must hold everything the driver needs; a missing
    // setting is an error instead of a dialog. SQL_NTS requires the text to end in a null.
    SQLRETURN rc = SQLDriverConnectW(m_connection, nullptr, text.data(), SQL_NTS, completed.data(), kConnectOutUnits,
                                     &completedLength, SQL_DRIVER_NOPROMPT);
    if (ZeSqlOk(rc)) {
        // A connection that cannot leave autocommit is given up as a failed connect, because each
        // statement would commit by itself and a rollback could undo nothing.
        rc = SQLSetConnectAttrW(m_connection, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF),
                                SQL_IS_UINTEGER);
        if (!ZeSqlOk(rc)) {
            // Read before the disconnect, which would replace the diagnostics of the failed call
            // with its own.
            CollectErrors(result, SQL_NULL_HSTMT);
            SQLDisconnect(m_connection);
        }
    } else {
        CollectErrors(result, SQL_NULL_HSTMT);
    }
    if (!ZeSqlOk(rc)) {
        ReleaseConnection();
        return result.AddMsg(ze_AdbConnectFailed);
    }
    return result;
}

Ze_Result Ze_AdaptorOdbc::Disconnect() {
    Ze_Result result;
    DropCursors();
    if (m_connection == SQL_NULL_HDBC) {
        ReleaseConnection();
        return result;
    }
    // Work of a job that never ended vanishes.
    SQLEndTran(SQL_HANDLE_DBC, m_connection, SQL_ROLLBACK);
    // A failed disconnect is reported, but the handles are released all the same, so the adaptor
    // ends up unconnected.
    if (SQLDisconnect(m_connection) == SQL_ERROR) {
        CollectErrors(result, SQL_NULL_HSTMT);
        result.AddMsg(ze_AdbDisconnectFailed);
    }
    ReleaseConnection();
    return result;
}

// With autocommit off, ODBC starts a transaction by itself at the first statement, so there is
// nothing to do, and this succeeds even without a connection.
Ze_Result Ze_AdaptorOdbc::BeginTran() {
    return Ze_Result();
}

Ze_Result Ze_AdaptorOdbc::EndTransaction(bool commit) {
    const SQLSMALLINT completion = commit ? SQL_COMMIT : SQL_ROLLBACK;
    const int failCode = commit ? ze_AdbCommitFailed : ze_AdbRollbackFailed;
    Ze_Result result;
    if (m_connection == SQL_NULL_HDBC) {
        // The missing connection is recorded first and the failed commit or rollback after it, so
        // the result runs from cause to operation.
        Fail(result, ze_AdbNotConnected);
        return result.AddMsg(failCode);
    }
    if (SQLEndTran(SQL_HANDLE_DBC, m_connection, completion) == SQL_ERROR) {
        CollectErrors(result, SQL_NULL_HSTMT);
        result.AddMsg(failCode);
    }
    return result;
}

void Ze_AdaptorOdbc::DropCursors() {
    m_cursors.clear();
}

// Different statements can have the same base name. If the base belongs to a cursor with another
// text, the suffixes _1, _2 and so on are tried. A cursor made from this very statement counts as
// free, so its name is found again and the cursor can be reused.
Ze_WString Ze_AdaptorOdbc::CacheCursorName(const Ze_WString& statement) const {
    const Ze_WString base = StatementCursorName(statement);
    const auto freeFor = [&](const Ze_WString& name) {
        const Ze_AdaptorOdbcCursor* cursor = FindCursor(name);
        return cursor == nullptr || cursor->GetSourceText().Compare(statement) == 0;
    };
    if (freeFor(base))
        return base;
    // The loop ends because each round tries a new name and the cursor list is finite.
    for (int n = 1;; ++n) {
        Ze_WString name = base;
        name += u"_";
        name += n;
        if (freeFor(name))
            return name;
    }
}
