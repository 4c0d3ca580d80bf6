// The ADO adaptor: a connection of the data layer, at most four cursors by
// name (a fifth evicts the oldest), real transactions, and statements whose
// values are always bound to "?" markers. It offers no catalog.
#pragma once

#include <memory>
#include <vector>

#include "ado_cursor.h"
#include "osl/data/connection.h"
#include "ze_adapterdb.h"

class Ze_AdaptorAdo : public Ze_AdapterDB {
public:
    Ze_AdaptorAdo() = default;
    // Drops every cursor and closes the connection (rolling back an open
    // transaction) without reporting.
    ~Ze_AdaptorAdo() override;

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
    // No catalog: success, nothing produced.
    Ze_Result GetTableList(Ze_Provider* provider, const Ze_WString& outputDataset) override;
    Ze_Result GetColumnList(Ze_Provider* provider, const Ze_WString& table, const Ze_WString& outputDataset) override;
    Ze_Result GetIndexList(Ze_Provider* provider, const Ze_WString& table, const Ze_WString& outputDataset) override;
    Ze_Result MakeVariables(Ze_Provider* provider, const Ze_WString& statement,
                            const Ze_WString& outputDataset) override;
    int IsConnected() override { return m_connection ? 1 : 0; }

    // ---- for the adaptor's cursors
    osl::ADOConnection* Connection() const noexcept { return m_connection.get(); }
    void StoreError(int code) noexcept { m_errorCode = code; }
    // The failure hr as 0x81a50130 (error number, "Native=" and hr in
    // hexadecimal) per error the connection lists, and a log line with the
    // layer's description; the error code becomes hr.
    void CollectErrors(Ze_Result& result, osl::HRESULT hr, const char16_t* operation);

    // ---- settings, for tests
    const Ze_WString& GetConnectionString() const noexcept { return m_connectionString; }
    int GetBindMethod() const noexcept { return m_bindMethod; }
    int GetCursorCount() const noexcept { return static_cast<int>(m_cursors.size()); }
    Ze_AdaptorAdoCursor* FindCursor(const Ze_WString& name) const;

private:
    static constexpr std::size_t kMaxCursors = 4;

    Ze_Result FindOrCreateCursor(const Ze_WString& name, Ze_AdaptorAdoCursor*& cursor);
    // Closes and drops the cursor; 0x81a50111 (name) when unknown.
    Ze_Result RemoveCursor(const Ze_WString& name);
    Ze_Result EndTransaction(bool commit);
    const Ze_Dataset* InputDataset(const Ze_WString& name) const;
    // Binds the row's values and runs the cursor; 0x81a50114 when a value
    // is missing or cannot be bound.
    Ze_Result BindAndRun(Ze_AdaptorAdoCursor& cursor, const Ze_Provider* provider, const Ze_VariableListChain* chain,
                         const Ze_Dataset* input, int row, int useOriginal);
    Ze_Result PrepareOutput(Ze_Provider* provider, Ze_AdaptorAdoCursor& cursor, const Ze_WString& target, int reset,
                            Ze_Dataset*& dataset);
    Ze_Result RunForRows(Ze_Provider* provider, Ze_AdaptorAdoCursor& cursor, Ze_VariableListChain* chain,
                         const Ze_WString& inputDataset, int row, int useOriginal);

    std::unique_ptr<osl::ADOConnection> m_connection;
    std::vector<std::unique_ptr<Ze_AdaptorAdoCursor>> m_cursors;
    Ze_WString m_connectionString;
    int m_bindMethod = ze_AdbBindReplace;
    int m_nameCounter = 0;
    bool m_inTransaction = false;
};
