// The connection: opening the database file named by the connection
// string, running statements, transactions, and the error list every
// operation refills.
#include "osl/data/connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <limits>

#include "ascii_case_internal.h"
#include "engine_text_internal.h"
#include "osl/data/connection_string.h"
#include "osl/data/recordset.h"
#include "osl/files/device_path.h"
#include "osl/kernel/error_text.h"
#include "value_binding_internal.h"

namespace osl {

// Runs SQL on one SQLite database through the handle db_, whose presence is what marks the
// connection open. Open resolves the path from the connection string and proves the file readable;
// Execute takes a statement from a small cache or compiles it, binds its values and steps it to
// the end. The transaction calls and the check in Open go through RunCommand, which compiles
// afresh and leaves the cache alone. Failures pass through Fail, which leaves exactly one entry in
// errors_. Recordsets and cached statements depend on db_, so Close lets go of them before the
// handle.
void ADOConnection::DatabaseCloser::operator()(sqlite3* db) const {
    // With statements still unfinalized, sqlite3_close_v2 puts off the real close until the last
    // one is finalized, hence the order of steps in Close.
    sqlite3_close_v2(db);
}

void detail::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

ADOConnection::ADOConnection() = default;

ADOConnection::~ADOConnection() {
    // Close reports an error on a closed connection, so it is called only when there is a handle
    // to give up.
    if (db_)
        Close();
}

ObjectStateEnum ADOConnection::State() const {
    return db_ ? adStateOpen : adStateClosed;
}

HRESULT ADOConnection::Fail(HRESULT hr, LONG nativeError, std::u16string description) {
    errors_.assign(1, ADOError{hr, nativeError, std::move(description)});
    return hr;
}

// Reads the message from db_, so it must run while the handle that failed is still held.
HRESULT ADOConnection::FailFromEngine(int resultCode) {
    return Fail(E_FAIL, resultCode, EngineErrorText(db_.get(), resultCode));
}

HRESULT ADOConnection::Open(std::u16string_view connectionString, std::u16string_view /*userId*/,
                            std::u16string_view /*password*/, LONG /*options*/) {
    errors_.clear();
    const HRESULT invalid = MakeAdoHresult(adErrInvalidConnection);
    if (db_)
        return Fail(MakeAdoHresult(adErrObjectOpen), 0, u"the connection is already open");
    std::u16string problem;
    const auto properties = ConnectionProperties::Parse(connectionString, problem);
    if (!properties)
        return Fail(invalid, 0, u"the connection string is malformed: " + problem);
    // "Database" is the name other drivers give the file, so that one string
    // serves them and this layer alike; "Data Source" wins when both stand.
    const std::u16string* source = properties->Find(u"Data Source");
    if (source == nullptr)
        source = properties->Find(u"Database");
    // An empty Data Source does not fall back to Database: "Data Source=;Database=x" is refused
    // here, because Find returned a value, though an empty one.
    if (source == nullptr || source->empty())
        return Fail(invalid, 0, u"the connection string names no Data Source");
    std::string hostPath;
    if (const DWORD code = ResolveDevicePath(source->c_str(), hostPath); code != 0)
        return Fail(invalid, static_cast<LONG>(code),
                    u"the Data Source is not a usable device path: " + KernelErrorText(code));

    const std::u16string* mode = properties->Find(u"Mode");
    // Only the whole word counts, in any letter case: "read" gives a read-only handle, while
    // "ReadOnly" opens for writing and may create the file. Without the create flag, a read-only
    // open of a missing file fails.
    const bool readOnly = mode != nullptr && EqualIgnoringAsciiCase(*mode, u"Read");
    const int flags =
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_EXRESCODE;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(hostPath.c_str(), &raw, flags, nullptr);
    // SQLite usually hands back a handle even when opening fails. Owning it before rc is checked
    // gets it closed and keeps its error text readable.
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        const HRESULT hr = FailFromEngine(rc);
        db_.reset();
        return hr;
    }
    // The engine reads the file lazily; reading its schema now makes a file
    // that is no database fail here rather than at the first statement.
    if (const HRESULT hr = RunCommand(u"SELECT count(*) FROM sqlite_master"); FAILED(hr)) {
        // The error entry is already stored in errors_ and outlives the handle. Dropping the
        // handle puts State back to closed, so Open can be called again.
        db_.reset();
        return hr;
    }
    return S_OK;
}

HRESULT ADOConnection::Close() {
    errors_.clear();
    if (!db_)
        return Fail(MakeAdoHresult(adErrObjectClosed), 0, u"the connection is closed");
    // The loop ends only because Release takes the recordset off this list; a change to Release
    // must keep that.
    while (!openRecordsets_.empty())
        openRecordsets_.back()->Release();
    compiled_.clear();
    // Autocommit is off exactly while a transaction is open, so the rollback is sent only then.
    // Its result is not examined, as the handle is closed next either way.
    if (sqlite3_get_autocommit(db_.get()) == 0)
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    db_.reset();
    return S_OK;
}

// SQLite refuses BEGIN inside an open transaction, so a nested call answers E_FAIL and the outer
// transaction stays as it was.
HRESULT ADOConnection::BeginTrans() {
    return RunCommand(u"BEGIN");
}

HRESULT ADOConnection::CommitTrans() {
    // A COMMIT that fails because the database is busy leaves the transaction open; the caller can
    // try again or roll back.
    return RunCommand(u"COMMIT");
}

HRESULT ADOConnection::RollbackTrans() {
    return RunCommand(u"ROLLBACK");
}

HRESULT ADOConnection::Execute(std::u16string_view commandText, std::span<const VARIANT> parameters,
                               LONG* recordsAffected) {
    errors_.clear();
    if (recordsAffected != nullptr)
        *recordsAffected = 0;
    // On a closed connection the cache is empty, since Close cleared it, so the call falls through
    // to Compile, which reports the closed state.
    detail::StatementHandle statement = TakeCompiled(commandText);
    if (!statement) {
        if (const HRESULT hr = Compile(commandText, statement); FAILED(hr))
            return hr;
    }
    if (const HRESULT hr = BindAll(statement.get(), parameters); FAILED(hr))
        return hr;
    const HRESULT hr = RunToEnd(statement.get(), recordsAffected);
    // A statement that failed to bind or run is not put back; it is finalized on return and the
    // same text is compiled anew next time.
    if (SUCCEEDED(hr))
        KeepCompiled(commandText, std::move(statement));
    return hr;
}

// Moves the statement out of the cache, so a text is never listed twice. Texts must match exactly:
// a different letter case or an extra blank counts as another statement.
detail::StatementHandle ADOConnection::TakeCompiled(std::u16string_view text) {
    const auto found = std::find_if(compiled_.begin(), compiled_.end(),
                                    [text](const CompiledStatement& entry) { return entry.text == text; });
    if (found == compiled_.end())
        return nullptr;
    detail::StatementHandle statement = std::move(found->statement);
    compiled_.erase(found);
    return statement;
}

void ADOConnection::KeepCompiled(std::u16string_view text, detail::StatementHandle statement) {
    // A job runs few distinct statements; the oldest goes when more come.
    constexpr std::size_t kKept = 16;
    // SQLite refuses to bind to a statement that has been stepped and not reset, so the next
    // BindAll relies on this. Clearing the bindings then keeps large texts or blobs from being
    // held while the statement is idle.
    sqlite3_reset(statement.get());
    sqlite3_clear_bindings(statement.get());
    // Reuse moves an entry to the back, so the front is the least recently run. With A to P
    // cached, running A again and then a new Q drops B, not A.
    if (compiled_.size() == kKept)
        compiled_.erase(compiled_.begin());
    compiled_.push_back(CompiledStatement{std::u16string(text), std::move(statement)});
}

HRESULT ADOConnection::RunCommand(const char16_t* command) {
    errors_.clear();
    detail::StatementHandle statement;
    if (const HRESULT hr = Prepare(command, {}, statement); FAILED(hr))
        return hr;
    return RunToEnd(statement.get(), nullptr);
}

HRESULT ADOConnection::Prepare(std::u16string_view text, std::span<const VARIANT> parameters,
                               detail::StatementHandle& out) {
    detail::StatementHandle statement;
    if (const HRESULT hr = Compile(text, statement); FAILED(hr))
        return hr;
    if (const HRESULT hr = BindAll(statement.get(), parameters); FAILED(hr))
        return hr;
    // The caller's handle is replaced only once compiling and binding have both succeeded.
    out = std::move(statement);
    return S_OK;
}

HRESULT ADOConnection::Compile(std::u16string_view text, detail::StatementHandle& out) {
    const HRESULT invalid = MakeAdoHresult(adErrInvalidArgument);
    if (!db_)
        return Fail(MakeAdoHresult(adErrObjectClosed), 0, u"the connection is closed");
    if (text.empty())
        return Fail(invalid, 0, u"the command holds no statement");
    // The engine takes the length in bytes as an int, so at two bytes per unit the limit is
    // 1073741823 units; beyond it the cast below would overflow.
    if (text.size() > INT_MAX / sizeof(char16_t))
        return Fail(invalid, 0, u"the command is too long");
    const char16_t* tail = nullptr;
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare16_v3(db_.get(), text.data(), static_cast<int>(text.size() * sizeof(char16_t)), 0, &raw,
                                  reinterpret_cast<const void**>(&tail));
    detail::StatementHandle statement(raw);
    if (rc != SQLITE_OK)
        return FailFromEngine(rc);
    // Text made up of blanks or comments compiles without error but yields no statement.
    if (!statement)
        return Fail(invalid, 0, u"the command holds no statement");

    // What follows the first statement may only be blanks and comments.
    const std::u16string_view rest = text.substr(static_cast<std::size_t>(tail - text.data()));
    if (!rest.empty()) {
        sqlite3_stmt* second = nullptr;
        rc = sqlite3_prepare16_v3(db_.get(), rest.data(), static_cast<int>(rest.size() * sizeof(char16_t)), 0, &second,
                                  nullptr);
        const detail::StatementHandle secondStatement(second);
        // "DELETE FROM t; -- done" passes, as the rest compiles to nothing. A rest that fails to
        // compile is refused too, for instance a second statement using a table the first would
        // create.
        if (rc != SQLITE_OK || secondStatement)
            return Fail(invalid, 0, u"the command holds more than one statement");
    }
    out = std::move(statement);
    return S_OK;
}

HRESULT ADOConnection::BindAll(sqlite3_stmt* statement, std::span<const VARIANT> parameters) {
    const HRESULT invalid = MakeAdoHresult(adErrInvalidArgument);
    // This is the highest marker index, not the number of places: a statement using "?1" twice
    // needs one value, and "?3" alone needs three.
    const auto markers = static_cast<std::size_t>(sqlite3_bind_parameter_count(statement));
    if (markers != parameters.size())
        return Fail(invalid, 0,
                    u"the statement has " + DecimalText(static_cast<std::int64_t>(markers)) + u" markers but " +
                        DecimalText(static_cast<std::int64_t>(parameters.size())) + u" values were given");
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        int bindCode = SQLITE_OK;
        // Engine markers count from 1, so parameters[0] goes to marker 1.
        switch (BindValue(statement, static_cast<int>(i + 1), parameters[i], bindCode)) {
        case BindOutcome::Bound: break;
        case BindOutcome::EngineFailed: return FailFromEngine(bindCode);
        case BindOutcome::Unsupported:
            return Fail(MakeAdoHresult(adErrDataConversion), 0,
                        u"the value for marker " + DecimalText(static_cast<std::int64_t>(i + 1)) + u" cannot be bound");
        }
    }
    return S_OK;
}

HRESULT ADOConnection::RunToEnd(sqlite3_stmt* statement, LONG* recordsAffected) {
    const sqlite3_int64 changesBefore = sqlite3_total_changes64(db_.get());
    int rc = SQLITE_ROW;
    // Rows are stepped over unread, because a statement such as INSERT with RETURNING must reach
    // its end to be complete.
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE)
        return FailFromEngine(rc);
    // The count of the last insert, update or delete stays set after other
    // statements, so it is taken only when this statement changed rows.
    if (recordsAffected != nullptr && sqlite3_total_changes64(db_.get()) != changesBefore) {
        // Counts only rows the statement changed directly, whereas the total compared above also
        // includes trigger and foreign key changes. A count beyond what LONG holds is capped at
        // its maximum. When nothing changed, the 0 set by Execute stands.
        const sqlite3_int64 changes = sqlite3_changes64(db_.get());
        constexpr LONG most = std::numeric_limits<LONG>::max();
        *recordsAffected = changes > most ? most : static_cast<LONG>(changes);
    }
    return S_OK;
}

}  // namespace osl
