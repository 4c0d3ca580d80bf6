// A connection to a database file, shaped like the data objects' Connection:
// open it with a "key=value;" connection string, run statements with "?"
// markers and bound values, and group them in transactions.
//
// Connection string keys (see connection_string.h for the syntax):
//   Data Source   the database file as a device path (required); it stays
//                 below the device root like every device path, and a file
//                 that does not exist yet is created
//   Database      the same as Data Source, which wins when both are given:
//                 the key other drivers read the file from, so one string
//                 serves them and this layer alike
//   Mode          "Read" opens the file read-only; any other value, or none,
//                 opens it for reading and writing
// Other keys (Provider, DRIVER, ...) are accepted and ignored; so are the
// user id and password, as the database file has no users.
//
// Every operation that can fail answers an HRESULT. A failure empties and
// refills Errors(): the entry's Number is the HRESULT, its NativeError the
// engine's extended result code (0 for a failure found before the engine
// was asked) and its Description the engine's or the layer's text. A
// successful operation empties Errors().
//
// The object is not copied or moved: recordsets opened on it refer to it,
// and Close (or destruction) closes them first. Transactions do not nest; a
// connection closed inside a transaction rolls it back. One thread at a time
// may use a connection and its recordsets.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "osl/data/hresult.h"
#include "osl/data/variant.h"
#include "osl/types.h"

struct sqlite3;
struct sqlite3_stmt;

namespace osl {

namespace detail {
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
}  // namespace detail

class ADORecordset;

enum ObjectStateEnum : LONG { adStateClosed = 0, adStateOpen = 1 };
enum ConnectOptionEnum : LONG { adOptionUnspecified = -1 };

struct ADOError {
    HRESULT Number = S_OK;
    LONG NativeError = 0;
    std::u16string Description;
};

class ADOConnection {
public:
    ADOConnection();
    ~ADOConnection();
    ADOConnection(const ADOConnection&) = delete;
    ADOConnection& operator=(const ADOConnection&) = delete;

    HRESULT Open(std::u16string_view connectionString, std::u16string_view userId = {},
                 std::u16string_view password = {}, LONG options = adOptionUnspecified);
    HRESULT Close();
    ObjectStateEnum State() const;

    HRESULT BeginTrans();
    HRESULT CommitTrans();
    HRESULT RollbackTrans();

    // Runs one statement to its end, binding parameters to its markers in
    // order (their count must match). Rows it returns are dropped; the
    // number of rows it inserted, changed or deleted goes to recordsAffected.
    // A text holding more than one statement is refused.
    HRESULT Execute(std::u16string_view commandText, std::span<const VARIANT> parameters = {},
                    LONG* recordsAffected = nullptr);

    const std::vector<ADOError>& Errors() const { return errors_; }

private:
    friend class ADORecordset;
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };

    HRESULT Fail(HRESULT hr, LONG nativeError, std::u16string description);
    HRESULT FailFromEngine(int resultCode);
    // One statement of text with its markers bound; a failure is recorded.
    HRESULT Prepare(std::u16string_view text, std::span<const VARIANT> parameters, detail::StatementHandle& out);
    // The compiled statement of text, refused when text holds more than one.
    HRESULT Compile(std::u16string_view text, detail::StatementHandle& out);
    HRESULT BindAll(sqlite3_stmt* statement, std::span<const VARIANT> parameters);
    // Statements Execute compiled, kept by their whole text, so that the
    // same text run for row after row is compiled once.
    detail::StatementHandle TakeCompiled(std::u16string_view text);
    void KeepCompiled(std::u16string_view text, detail::StatementHandle statement);
    HRESULT RunToEnd(sqlite3_stmt* statement, LONG* recordsAffected);
    HRESULT RunCommand(const char16_t* command);

    struct CompiledStatement {
        std::u16string text;
        detail::StatementHandle statement;
    };

    std::unique_ptr<sqlite3, DatabaseCloser> db_;
    // After db_, so that its statements are finalized before the database
    // closes; reset and without bound values while kept here.
    std::vector<CompiledStatement> compiled_;
    std::vector<ADOError> errors_;
    std::vector<ADORecordset*> openRecordsets_;
};

}  // namespace osl
