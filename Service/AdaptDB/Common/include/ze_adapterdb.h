// The interface every database adaptor offers the database worker, and the
// error state the adaptors share. Engines differ below this line only.
#pragma once

#include "ze_adaptdb_codes.h"
#include "ze_dataset.h"
#include "ze_result.h"
#include "ze_service.h"
#include "ze_string.h"
#include "ze_variable.h"

class Ze_Provider;
class Ze_AdapterDBCursor;

class Ze_AdapterDB : public Ze_Service {
public:
    Ze_AdapterDB() = default;
    ~Ze_AdapterDB() override = default;

    virtual long GetErrorCode() { return m_errorCode; }
    virtual const Ze_WString* GetErrorMsg() { return &m_errorMsg; }
    // Rows the last statement changed (summed over the rows of a batch).
    virtual long GetDoneCount() { return m_doneCount; }
    virtual long ClearError() { return 0; }

    virtual Ze_Result Initialize() = 0;
    virtual Ze_Result Connect(const Ze_WString& user, const Ze_WString& password) = 0;
    virtual Ze_Result Disconnect() = 0;
    virtual Ze_Result BeginTran() = 0;
    virtual Ze_Result Commit() = 0;
    virtual Ze_Result Rollback() = 0;
    virtual Ze_Result OpenCursor(Ze_Provider* provider, const Ze_WString& cursor, const Ze_WString& statement,
                                 Ze_VariableListChain* chain, const Ze_WString& inputDataset, int row,
                                 int useOriginal) = 0;
    virtual Ze_Result FetchCursor(Ze_Provider* provider, const Ze_WString& cursor, const Ze_WString& outputDataset,
                                  int maxRows, int reset) = 0;
    virtual Ze_Result CloseCursor(Ze_Provider* provider, const Ze_WString& cursor) = 0;
    virtual Ze_Result ExecuteQuery(Ze_Provider* provider, const Ze_WString& statement, Ze_VariableListChain* chain,
                                   const Ze_WString& inputDataset, int row, const Ze_WString& outputDataset,
                                   int useOriginal) = 0;
    virtual Ze_Result ExecuteSQL(Ze_Provider* provider, const Ze_WString& statement, Ze_VariableListChain* chain,
                                 const Ze_WString& inputDataset, int row, int useOriginal) = 0;
    virtual Ze_Result GetTableList(Ze_Provider* provider, const Ze_WString& outputDataset) = 0;
    virtual Ze_Result GetColumnList(Ze_Provider* provider, const Ze_WString& table,
                                    const Ze_WString& outputDataset) = 0;
    virtual Ze_Result GetIndexList(Ze_Provider* provider, const Ze_WString& table, const Ze_WString& outputDataset) = 0;
    virtual Ze_Result MakeVariables(Ze_Provider* provider, const Ze_WString& statement,
                                    const Ze_WString& outputDataset) = 0;
    // No adaptor explains statements: 0x83aa0400, nothing produced.
    virtual Ze_Result GetPlan(Ze_Provider* provider, const Ze_WString& statement, const Ze_WString& outputDataset);
    virtual int IsConnected() = 0;

    // "_CUR_" and the lower-case hexadecimal CRC-32 of the text's UTF-16
    // units: the name ExecuteSQL gives a statement's cursor.
    static Ze_WString StatementCursorName(const Ze_WString& statement);

protected:
    // Sets the variables named after "into" from the first row of the
    // provider's dataset named after the cursor, column by original position.
    static void AssignIntoVariables(Ze_Provider* provider, const Ze_AdapterDBCursor& cursor);

    // Stores code as the last error and adds it with its arguments.
    template <class... A>
    Ze_Result& Fail(Ze_Result& result, int code, const A&... arguments) {
        m_errorCode = code;
        return result.AddMsg(code, arguments...);
    }

    long m_errorCode = -1;
    Ze_WString m_errorMsg;
    long m_doneCount = 0;
};
