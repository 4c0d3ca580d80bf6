// The ODBC adaptor: a connection through the driver manager, its cursors by
// name, transactions ended by the driver (autocommit is switched off at
// connect, so a job's writes commit or vanish together), and the catalog
// operations.
#pragma once

#include <memory>
#include <vector>

#include "odbc_cursor.h"
#include "odbc_text.h"
#include "ze_adapterdb.h"

class Ze_AdaptorOdbc : public Ze_AdapterDB {
public:
    Ze_AdaptorOdbc() = default;
    // Drops every cursor, rolls back and disconnects without reporting.
    ~Ze_AdaptorOdbc() override;

    long ClearError() override;
    Ze_Result Initialize() override;
    Ze_Result Connect(const Ze_WString& user, const Ze_WString& password) override;
    Ze_Result Disconnect() override;
    Ze_Result BeginTran() override;
    Ze_Result Commit() override;
    Ze_Result Rollback() override;
    Ze_Result OpenCursor(Ze_Provider* provider, const Ze_WString& cursor, const Ze_WString& statement,
                         Ze_VariableListChain* chain, const Ze_WString& inputDataset, int row,
                         int useOriginal) override;
    Ze_Result FetchCursor(Ze_Provider* provider, const Ze_WString& cursor, const Ze_WString& outputDataset, int maxRows,
                          int reset) override;
    Ze_Result CloseCursor(Ze_Provider* provider, const Ze_WString& cursor) override;
    Ze_Result ExecuteQuery(Ze_Provider* provider, const Ze_WString& statement, Ze_VariableListChain* chain,
                           const Ze_WString& inputDataset, int row, const Ze_WString& outputDataset,
                           int useOriginal) override;
    Ze_Result ExecuteSQL(Ze_Provider* provider, const Ze_WString& statement, Ze_VariableListChain* chain,
                         const Ze_WString& inputDataset, int row, int useOriginal) override;
    Ze_Result GetTableList(Ze_Provider* provider, const Ze_WString& outputDataset) override;
    Ze_Result GetColumnList(Ze_Provider* provider, const Ze_WString& table, const Ze_WString& outputDataset) override;
    Ze_Result GetIndexList(Ze_Provider* provider, const Ze_WString& table, const Ze_WString& outputDataset) override;
    Ze_Result MakeVariables(Ze_Provider* provider, const Ze_WString& statement,
                            const Ze_WString& outputDataset) override;
    int IsConnected() override { return m_connection != SQL_NULL_HDBC ? 1 : 0; }

    // ---- for the adaptor's cursors
    SQLHDBC Connection() const noexcept { return m_connection; }
    bool DescribesParams() const noexcept { return m_describeParams != 0; }
    void StopDescribingParams() noexcept { m_describeParams = 0; }
    void StoreError(int code) noexcept { m_errorCode = code; }
    // Adds the driver's diagnostics for the statement (or, without one, the
    // connection or environment) as 0x81a50130 (state, text).
    void CollectErrors(Ze_Result& result, SQLHSTMT statement);

    // ---- settings, for the worker's diagnostics and tests
    const Ze_WString& GetConnectionString() const noexcept { return m_connectionString; }
    int GetBindMethod() const noexcept { return m_bindMethod; }
    int IsDictionaryMode() const noexcept { return m_dictionaryMode; }
    // Number of cursors open; the statement cache included.
    int GetCursorCount() const noexcept { return static_cast<int>(m_cursors.size()); }
    // The cursor of that name, letter case ignored, or null.
    Ze_AdaptorOdbcCursor* FindCursor(const Ze_WString& name) const;

private:
    enum class CatalogKind { Tables, Columns, Keys };

    Ze_Result FindOrCreateCursor(const Ze_WString& name, Ze_AdaptorOdbcCursor*& cursor);
    // Closes and drops the cursor; 0x81a50111 (name) when unknown.
    Ze_Result RemoveCursor(const Ze_WString& name);
    void DropCursors();
    void ReleaseConnection();
    Ze_Result EndTransaction(SQLSMALLINT completion, int failCode);
    // prefix and the name counter after adding 1.
    Ze_WString NextCursorName(const Ze_WString& prefix);
    // The cached cursor name of a statement: its CRC name, suffixed when
    // another text already holds that name.
    Ze_WString CacheCursorName(const Ze_WString& statement) const;
    const Ze_Dataset* InputDataset(const Ze_Provider* provider, const Ze_WString& name) const;
    // Runs the cursor's prepared statement, adding the changed rows to the
    // done count.
    Ze_Result Execute(Ze_AdaptorOdbcCursor& cursor);
    // Binds the parameters (0x81a50114 on failure), then runs the statement.
    Ze_Result BindAndExecute(Ze_AdaptorOdbcCursor& cursor, const Ze_Provider* provider,
                             const Ze_VariableListChain* chain, const Ze_Dataset* dataset, int row, int useOriginal);
    Ze_Result RunRowlessStatement(Ze_Provider* provider, Ze_AdaptorOdbcCursor& cursor, Ze_VariableListChain* chain,
                                  const Ze_WString& inputDataset, int row, int useOriginal);
    // FetchCursor with reset and no row, then blocks of rows until 100.
    Ze_Result FetchAll(Ze_Provider* provider, const Ze_WString& cursor, const Ze_WString& target);
    Ze_Result CatalogList(Ze_Provider* provider, CatalogKind kind, const Ze_WString& table,
                          const Ze_WString& outputDataset);
    SQLRETURN CallCatalog(CatalogKind kind, SQLHSTMT statement, const Ze_WString& table);
    Ze_Result DictionaryQuery(Ze_Provider* provider, const char16_t* text, const Ze_WString* table,
                              const Ze_WString& outputDataset);

    SQLHENV m_environment = SQL_NULL_HENV;
    SQLHDBC m_connection = SQL_NULL_HDBC;
    std::vector<std::unique_ptr<Ze_AdaptorOdbcCursor>> m_cursors;
    Ze_WString m_connectionString;
    int m_bindMethod = ze_AdbBindOrdered;
    int m_reuseCursor = 0;
    int m_describeParams = 1;
    int m_nameCounter = 0;
    int m_dictionaryMode = 0;
};
