// The ODBC adaptor: a connection through the driver manager, its cursors by
// name, transactions ended by the driver (autocommit is switched off at
// connect, so a job's writes commit or vanish together), and the catalog
// operations.
#pragma once

#include "odbc_cursor.h"
#include "odbc_text.h"
#include "ze_cursoradaptor.h"

class Ze_AdaptorOdbc : public Ze_CursorAdaptor<Ze_AdaptorOdbc, Ze_AdaptorOdbcCursor> {
public:
    Ze_AdaptorOdbc() : Ze_CursorAdaptor(ze_AdbBindOrdered, 0, false) {}
    // Drops every cursor, rolls back and disconnects without reporting.
    ~Ze_AdaptorOdbc() override;

    // ---- connection and transactions
    Ze_Result Initialize() override;
    Ze_Result Connect(const Ze_WString& user, const Ze_WString& password) override;
    Ze_Result Disconnect() override;
    int IsConnected() override { return m_connection != SQL_NULL_HDBC ? 1 : 0; }
    Ze_Result BeginTran() override;

    // ---- statements, cursors and the catalog
    Ze_Result ExecuteSQL(Ze_Provider* provider, const Ze_WString& statement, Ze_VariableListChain* chain,
                         const Ze_WString& inputDataset, int row, int useOriginal) override;
    Ze_Result GetTableList(Ze_Provider* provider, const Ze_WString& outputDataset) override;
    Ze_Result GetColumnList(Ze_Provider* provider, const Ze_WString& table, const Ze_WString& outputDataset) override;
    Ze_Result GetIndexList(Ze_Provider* provider, const Ze_WString& table, const Ze_WString& outputDataset) override;
    Ze_Result MakeVariables(Ze_Provider* provider, const Ze_WString& statement,
                            const Ze_WString& outputDataset) override;

    // ---- for the adaptor's cursors
    SQLHDBC Connection() const noexcept { return m_connection; }
    bool DescribesParams() const noexcept { return m_describeParams != 0; }
    void StopDescribingParams() noexcept { m_describeParams = 0; }
    // Adds the driver's diagnostics for the statement (or, without one, the
    // connection or environment) as 0x81a50130 (state, text).
    void CollectErrors(Ze_Result& result, SQLHSTMT statement);

    // ---- settings, for the worker's diagnostics and tests (the statement
    // cache counts among the cursors)
    int IsDictionaryMode() const noexcept { return m_dictionaryMode; }

protected:
    // ---- the cursors' life, statements and transactions
    Ze_Result ReadyCursor(Ze_AdaptorOdbcCursor& cursor) override { return cursor.OpenStatement(); }
    Ze_Result ReleaseCursor(Ze_AdaptorOdbcCursor& cursor) override { return cursor.CloseStatement(); }
    Ze_Result RunOpenedCursor(Ze_Provider* provider, Ze_AdaptorOdbcCursor& target, const Ze_WString& name,
                              Ze_VariableListChain* chain, const Ze_WString& inputDataset, int row,
                              int useOriginal) override;
    Ze_Result FetchRows(Ze_Provider* provider, Ze_AdaptorOdbcCursor& source, const Ze_WString& name,
                        const Ze_WString& target, int maxRows, int reset) override;
    Ze_Result FinishRowlessQuery(Ze_Provider* provider, Ze_AdaptorOdbcCursor& cursor, Ze_VariableListChain* chain,
                                 const Ze_WString& inputDataset, int row, int useOriginal) override;
    Ze_Result& NoteQueryFetchFailure(Ze_Result& result) override;
    Ze_Result EndTransaction(bool commit) override;

private:
    enum class CatalogKind { Tables, Columns, Keys };

    void DropCursors();
    void ReleaseConnection();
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
    Ze_Result CatalogList(Ze_Provider* provider, CatalogKind kind, const Ze_WString& table,
                          const Ze_WString& outputDataset);
    SQLRETURN CallCatalog(CatalogKind kind, SQLHSTMT statement, const Ze_WString& table);
    Ze_Result DictionaryQuery(Ze_Provider* provider, const char16_t* text, const Ze_WString* table,
                              const Ze_WString& outputDataset);

    SQLHENV m_environment = SQL_NULL_HENV;
    SQLHDBC m_connection = SQL_NULL_HDBC;
    int m_reuseCursor = 0;
    int m_describeParams = 1;
    int m_dictionaryMode = 0;
};
