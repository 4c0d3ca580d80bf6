// What the database benchmarks share: a SQLite file in a temporary folder
// of its own, made with a schema and removed at the end, with its ODBC
// connection string (ZE_SQLITE_ODBC_DRIVER names the driver); and a raw ODBC
// connection to it with autocommit off and one statement, the baseline the
// ODBC adaptor is read against; and the two baseline insert loops into the
// table "w" (id, name), by the SQLite C API and by raw ODBC. Header-only:
// each benchmark is one program.
#pragma once

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include <sql.h>
#include <sqlext.h>
#undef BOOL

class BenchSqliteFile {
public:
    // pattern names the temporary folder, ending in XXXXXX; schema is run
    // on the new file.
    BenchSqliteFile(const char* pattern, const std::string& schema) {
        // The ADO adaptor reads the file as a device path: with the host
        // root as device root the path is the host's.
        ::setenv("ZE_DEVICE_ROOT", "/", 1);
        std::string folder = (std::filesystem::temp_directory_path() / pattern).string();
        if (mkdtemp(folder.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_dir = folder;
        m_file = (m_dir / "bench.db").string();
        if (!Exec(schema.c_str()))
            throw std::runtime_error("the schema was not made");
    }
    ~BenchSqliteFile() {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    BenchSqliteFile(const BenchSqliteFile&) = delete;
    BenchSqliteFile& operator=(const BenchSqliteFile&) = delete;

    // Runs sql on a connection of its own; false when it failed (a lock
    // another connection holds is waited for up to a few seconds).
    bool Exec(const char* sql) const {
        sqlite3* db = nullptr;
        int rc = sqlite3_open(m_file.c_str(), &db);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, 5000);
            rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        }
        sqlite3_close(db);
        return rc == SQLITE_OK;
    }
    const std::string& File() const { return m_file; }
    std::string ConnectionString() const {
        std::string text("DRIVER=");
        text.append(ZE_SQLITE_ODBC_DRIVER);
        text.append(";Database=");
        text.append(m_file);
        return text;
    }

private:
    std::filesystem::path m_dir;
    std::string m_file;
};

// A raw connection with autocommit off; what is left open is rolled back.
class RawOdbc {
public:
    explicit RawOdbc(std::string connectionString) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
        SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
        SQLDriverConnect(m_dbc, nullptr, reinterpret_cast<SQLCHAR*>(connectionString.data()), SQL_NTS, nullptr, 0,
                         nullptr, SQL_DRIVER_NOPROMPT);
        SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF),
                          SQL_IS_UINTEGER);
        SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &statement);
    }
    ~RawOdbc() {
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
        SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_ROLLBACK);
        SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    }
    RawOdbc(const RawOdbc&) = delete;
    RawOdbc& operator=(const RawOdbc&) = delete;

    void Commit() { SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_COMMIT); }
    void Rollback() { SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_ROLLBACK); }
    void Prepare(const char* sql) {
        SQLPrepare(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS);
    }

    SQLHSTMT statement = SQL_NULL_HSTMT;

private:
    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
};

constexpr char kBenchInsert[] = "insert into w (id, name) values (?, ?)";

// The SQLite C API's insert loop into "w": one prepared statement, a row a
// step; transactions and clean-up are the caller's, through Exec.
class SqliteInsertLoop {
public:
    explicit SqliteInsertLoop(const BenchSqliteFile& file) {
        sqlite3_open(file.File().c_str(), &m_db);
        sqlite3_prepare_v2(m_db, kBenchInsert, -1, &m_insert, nullptr);
    }
    ~SqliteInsertLoop() {
        sqlite3_finalize(m_insert);
        sqlite3_close(m_db);
    }
    SqliteInsertLoop(const SqliteInsertLoop&) = delete;
    SqliteInsertLoop& operator=(const SqliteInsertLoop&) = delete;

    template <class Sink>
    void Insert(int rows, Sink sink) {
        for (int i = 0; i < rows; ++i) {
            sqlite3_bind_int(m_insert, 1, i);
            sqlite3_bind_text(m_insert, 2, "some name", -1, SQLITE_STATIC);
            sink(sqlite3_step(m_insert));
            sqlite3_reset(m_insert);
        }
    }
    void Exec(const char* sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insert = nullptr;
};

// Raw ODBC's insert loop into "w": the statement prepared and its two
// values bound once, then executed a row at a time.
class RawOdbcInsertLoop {
public:
    explicit RawOdbcInsertLoop(const BenchSqliteFile& file) : odbc(file.ConnectionString()) { Prepare(); }

    // Prepares and binds again, after the statement ran something else.
    void Prepare() {
        odbc.Prepare(kBenchInsert);
        SQLBindParameter(odbc.statement, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 4, 0, &m_id, 0, nullptr);
        SQLBindParameter(odbc.statement, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 40, 0, m_name, sizeof m_name,
                         &m_nameLength);
    }
    template <class Sink>
    void Insert(int rows, Sink sink) {
        for (int i = 0; i < rows; ++i) {
            m_id = i;
            sink(SQLExecute(odbc.statement));
        }
    }

    RawOdbc odbc;

private:
    SQLINTEGER m_id = 0;
    char m_name[10] = "some name";
    SQLLEN m_nameLength = SQL_NTS;
};
