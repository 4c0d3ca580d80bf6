// The ODBC adaptor's statement operations: open, fetch, query and execute.
// Every value is bound to a "?" marker; statements without result rows are
// kept prepared between calls under a name derived from their full text.
#include "odbc_adaptor.h"
#include "ze_provider.h"

const Ze_Dataset* Ze_AdaptorOdbc::InputDataset(const Ze_Provider* provider, const Ze_WString& name) const {
    // A null provider falls back to the adaptor's own. Null comes back when neither exists or no
    // name is given, and the callers take that as having no input dataset.
    const Ze_Provider* source = provider ? provider : m_provider;
    return source != nullptr && !name.IsEmpty() ? source->GetDataset(name) : nullptr;
}

Ze_Result Ze_AdaptorOdbc::Execute(Ze_AdaptorOdbcCursor& cursor) {
    Ze_Result result;
    // A result set left open must be closed before SQLExecute may run the handle again. SQL_CLOSE
    // drops only the pending rows; the statement stays prepared.
    if (cursor.ReturnsRows())
        SQLFreeStmt(cursor.Handle(), SQL_CLOSE);
    const SQLRETURN rc = SQLExecute(cursor.Handle());
    // A searched update or delete that meets no row answers "no data".
    if (!ZeSqlOk(rc) && rc != SQL_NO_DATA) {
        CollectErrors(result, cursor.Handle());
        return result.AddMsg(ze_AdbExecuteFailed);
    }
    cursor.SetExecuted(1);
    SQLLEN changed = 0;
    // A driver may report -1 when it does not know the count, so only positive counts are added.
    // The sum grows over a batch; ExecuteSQL sets it to 0 at its start.
    if (!cursor.ReturnsRows() && ZeSqlOk(SQLRowCount(cursor.Handle(), &changed)) && changed > 0)
        m_doneCount += static_cast<long>(changed);
    return result;
}

Ze_Result Ze_AdaptorOdbc::BindAndExecute(Ze_AdaptorOdbcCursor& cursor, const Ze_Provider* provider,
                                         const Ze_VariableListChain* chain, const Ze_Dataset* dataset, int row,
                                         int useOriginal) {
    // A negative result is a failure, and a row that cannot be bound is not run.
    const Ze_Result bound = BindRow(cursor, provider, chain, dataset, row, useOriginal);
    return int(bound) < 0 ? bound : Execute(cursor);
}

// Prepares the text on the cursor's handle and runs it at once only if it yields columns. A
// statement without columns is left prepared and not executed, so that RunRowlessStatement or
// FinishRowlessQuery can run it with the right input rows.
Ze_Result Ze_AdaptorOdbc::RunOpenedCursor(Ze_Provider* provider, Ze_AdaptorOdbcCursor& target, const Ze_WString& cursor,
                                          Ze_VariableListChain* chain, const Ze_WString& inputDataset, int row,
                                          int useOriginal) {
    Ze_Result result;
    const std::vector<SQLWCHAR> text = ZeToSqlText(target.GetParsedText());
    // The handle may still hold results and parameter shapes of an earlier statement; both go
    // before the new text is prepared.
    SQLFreeStmt(target.Handle(), SQL_CLOSE);
    target.ForgetParamShapes();
    if (!ZeSqlOk(SQLPrepareW(target.Handle(), const_cast<SQLWCHAR*>(text.data()), SQL_NTS))) {
        // Diagnostics are taken from the handle before the cursor is removed, which also puts the
        // driver's messages ahead of the adaptor's own.
        CollectErrors(result, target.Handle());
        RemoveCursor(cursor);
        return result.AddMsg(ze_AdbPrepareFailed).AddMsg(ze_AdbOpenCursorFailed, cursor);
    }
    SQLSMALLINT columns = 0;
    if (!ZeSqlOk(SQLNumResultCols(target.Handle(), &columns))) {
        CollectErrors(result, target.Handle());
        RemoveCursor(cursor);
        return result.AddMsg(ze_AdbOpenCursorFailed, cursor);
    }
    target.SetColumnCount(columns);
    target.SetReturnsRows(columns > 0 ? 1 : 0);
    target.SetExecuted(0);
    if (columns <= 0)
        return result;
    // A negative row means there is no input row, so the dataset is not even looked up.
    const Ze_Dataset* dataset = row < 0 ? nullptr : InputDataset(provider, inputDataset);
    result = BindAndExecute(target, provider, chain, dataset, row, useOriginal);
    if (int(result) < 0) {
        RemoveCursor(cursor);
        return result.AddMsg(ze_AdbOpenCursorFailed, cursor);
    }
    return result;
}

// Appends up to maxRows rows to the target dataset. With reset the dataset is first emptied or
// created and given the cursor's columns; without it, rows are added to what an earlier fetch left
// there.
Ze_Result Ze_AdaptorOdbc::FetchRows(Ze_Provider* provider, Ze_AdaptorOdbcCursor& source, const Ze_WString& cursor,
                                    const Ze_WString& target, int maxRows, int reset) {
    Ze_Result result;
    Ze_Dataset* dataset = provider ? provider->GetSafeDataset(target) : nullptr;
    if (reset && provider != nullptr) {
        if (dataset != nullptr) {
            dataset->ClearAll();
        } else {
            const Ze_Dataset fresh;
            provider->AddDataset(target, &fresh);
            // Looked up again by name, because fresh ends with this block.
            dataset = provider->GetSafeDataset(target);
        }
        if (dataset != nullptr) {
            Ze_Result described = source.DescribeColumns(*dataset);
            if (int(described) < 0) {
                result = described;
                // Clearing the pointer leads to the shared failure exit below, which keeps the
                // describing error in front of its own messages.
                dataset = nullptr;
            }
        }
    }
    if (dataset == nullptr)
        return Fail(result, ze_AdbNoOutputDataset).AddMsg(ze_AdbFetchFailed, cursor);
    dataset->SetUpdate(0);
    // The column order is worked out once for the whole loop, and not at all when maxRows is 0;
    // such a call with reset only gives the dataset its columns.
    const Ze_AdaptorOdbcCursor::ColumnOrder order =
        maxRows > 0 ? source.ReadOrder(*dataset) : Ze_AdaptorOdbcCursor::ColumnOrder();
    for (int fetched = 0; fetched < maxRows; ++fetched) {
        const SQLRETURN rc = SQLFetch(source.Handle());
        // Rows already appended stay. Asking for 5 with one row left adds that row and reports the
        // end; asking for exactly the rows left returns normally, and the end shows on the next
        // call.
        if (rc == SQL_NO_DATA)
            return Ze_Result(ze_AdbNoMoreRows);
        if (!ZeSqlOk(rc)) {
            CollectErrors(result, source.Handle());
            return result.AddMsg(ze_AdbFetchFailed, cursor);
        }
        source.ReadRow(*dataset, dataset->AppendRow(0), order);
    }
    return result;
}

// A statement without rows runs too.
Ze_Result Ze_AdaptorOdbc::FinishRowlessQuery(Ze_Provider* provider, Ze_AdaptorOdbcCursor& cursor,
                                             Ze_VariableListChain* chain, const Ze_WString& inputDataset, int row,
                                             int useOriginal) {
    const Ze_Dataset* dataset = row < 0 ? nullptr : InputDataset(provider, inputDataset);
    return BindAndExecute(cursor, provider, chain, dataset, row, useOriginal);
}

// The message names the operation where FetchRows would put the cursor name.
Ze_Result& Ze_AdaptorOdbc::NoteQueryFetchFailure(Ze_Result& result) {
    return result.AddMsg(ze_AdbFetchFailed, u"ExecuteQuery");
}

Ze_Result Ze_AdaptorOdbc::RunRowlessStatement(Ze_Provider* provider, Ze_AdaptorOdbcCursor& cursor,
                                              Ze_VariableListChain* chain, const Ze_WString& inputDataset, int row,
                                              int useOriginal) {
    const Ze_Dataset* dataset = InputDataset(provider, inputDataset);
    Ze_Result result;
    // A negative row over a filled dataset is a batch: three rows give three executions. It stops
    // at the first failure, and rows already run are undone only by a rollback. An empty dataset
    // falls to the next branch and runs once.
    if (dataset != nullptr && row < 0 && dataset->GetRowCount() > 0) {
        for (int each = 0; each < dataset->GetRowCount() && int(result) >= 0; ++each)
            result = BindAndExecute(cursor, provider, chain, dataset, each, useOriginal);
    } else if (dataset != nullptr) {
        result = BindAndExecute(cursor, provider, chain, dataset, row, useOriginal);
    } else {
        result = BindAndExecute(cursor, provider, chain, nullptr, -1, 0);
    }
    return result;
}

Ze_Result Ze_AdaptorOdbc::ExecuteSQL(Ze_Provider* provider, const Ze_WString& statement, Ze_VariableListChain* chain,
                                     const Ze_WString& inputDataset, int row, int useOriginal) {
    m_doneCount = 0;
    Ze_Result result;
    // The name derived from the text is the key for finding, fetching and removing the cursor
    // below, so the same statement meets its prepared cursor again.
    const Ze_WString name = CacheCursorName(statement);
    if (FindCursor(name) == nullptr) {
        // A negative row is opened as row 0, since RunOpenedCursor would take a negative one as
        // having no input dataset.
        result = OpenCursor(provider, name, statement, chain, inputDataset, row >= 0 ? row : 0, useOriginal);
        if (int(result) < 0)
            return result.AddMsg(ze_AdbExecuteSqlFailed);
    }
    Ze_AdaptorOdbcCursor* cursor = FindCursor(name);
    if (cursor == nullptr)
        return Fail(result, ze_AdbCursorNotFound).AddMsg(ze_AdbExecuteSqlFailed);
    if (!cursor->ReturnsRows()) {
        result = RunRowlessStatement(provider, *cursor, chain, inputDataset, row, useOriginal);
        if (int(result) < 0) {
            RemoveCursor(name);
            return result.AddMsg(ze_AdbExecuteSqlFailed);
        }
        return result;
    }
    // A select just opened has already run. One kept from an earlier call had its flag cleared at
    // the end of that call, so it is bound here with the current values.
    if (!cursor->IsExecuted()) {
        const Ze_Dataset* dataset = InputDataset(provider, inputDataset);
        result = BindAndExecute(*cursor, provider, chain, dataset, dataset ? row : -1, useOriginal);
        if (int(result) < 0) {
            RemoveCursor(name);
            return result.AddMsg(ze_AdbExecuteSqlFailed);
        }
    }
    // One row is enough for the INTO variables. It goes to a dataset named like the cursor, reset
    // on each call.
    result = FetchCursor(provider, name, name, 1, 1);
    if (int(result) < 0) {
        RemoveCursor(name);
        return result.AddMsg(ze_AdbExecuteSqlFailed);
    }
    // Zero means a row was read. The end of rows is a positive code, so it is no failure, and the
    // variables keep their former values.
    if (int(result) == 0)
        AssignIntoVariables(provider, *cursor);
    if (m_reuseCursor) {
        // Kept prepared; the next call binds and runs it again.
        SQLFreeStmt(cursor->Handle(), SQL_CLOSE);
        // The cleared flag is what makes the next call bind and execute again.
        cursor->SetExecuted(0);
    } else {
        RemoveCursor(name);
    }
    // A fresh result keeps the end-of-rows code from the caller: a select that finds no row still
    // succeeds.
    return Ze_Result();
}
