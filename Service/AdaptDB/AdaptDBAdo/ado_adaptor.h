// The ADO adaptor: a connection of the data layer, at most four cursors by
// name (a fifth evicts the oldest), real transactions, and statements whose
// values are always bound to "?" markers. It offers no catalog.
#pragma once

#include <memory>

#include "ado_cursor.h"
#include "osl/data/connection.h"
#include "ze_cursoradaptor.h"

class Ze_AdaptorAdo : public Ze_CursorAdaptor<Ze_AdaptorAdo, Ze_AdaptorAdoCursor> {
public:
    Ze_AdaptorAdo() : Ze_CursorAdaptor(ze_AdbBindReplace, kMaxCursors, true) {}
    // Drops every cursor and closes the connection (rolling back an open
    // transaction) without reporting.
    ~Ze_AdaptorAdo() override;

    Ze_Result Initialize() override;
    Ze_Result Connect(const Ze_WString& user, const Ze_WString& password) override;
    Ze_Result Disconnect() override;
    Ze_Result BeginTran() override;
    Ze_Result ExecuteSQL(Ze_Provider* provider, const Ze_WString& statement, Ze_VariableListChain* chain,
                         const Ze_WString& inputDataset, int row, int useOriginal) override;
    // No catalog: the base's operations succeed with nothing produced.
    int IsConnected() override { return m_connection ? 1 : 0; }

    // ---- for the adaptor's cursors
    osl::ADOConnection* Connection() const noexcept { return m_connection.get(); }
    // The failure hr as 0x81a50130 (error number, "Native=" and hr in
    // hexadecimal) per error the connection lists, and a log line with the
    // layer's description; the error code becomes hr and the error message
    // the description (the "Native=" text when there is none).
    void CollectErrors(Ze_Result& result, osl::HRESULT hr, const char16_t* operation);

protected:
    Ze_Result EndTransaction(bool commit) override;
    Ze_Result RunOpenedCursor(Ze_Provider* provider, Ze_AdaptorAdoCursor& target, const Ze_WString& name,
                              Ze_VariableListChain* chain, const Ze_WString& inputDataset, int row,
                              int useOriginal) override;
    Ze_Result FinishRowlessQuery(Ze_Provider* provider, Ze_AdaptorAdoCursor& cursor, Ze_VariableListChain* chain,
                                 const Ze_WString& inputDataset, int row, int useOriginal) override;
    Ze_Result FetchRows(Ze_Provider* provider, Ze_AdaptorAdoCursor& source, const Ze_WString& name,
                        const Ze_WString& target, int maxRows, int reset) override;
    Ze_Result ReadyCursor(Ze_AdaptorAdoCursor& cursor) override { return cursor.CreateRecordset(); }
    Ze_Result ReleaseCursor(Ze_AdaptorAdoCursor& cursor) override;

private:
    static constexpr std::size_t kMaxCursors = 4;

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
    bool m_inTransaction = false;
};
