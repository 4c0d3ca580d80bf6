// The ADO adaptor's statement operations: open, fetch, query and execute.
// Every parameter becomes a "?" marker with its value bound, whatever the
// bind method, so a value never changes what a statement does.
#include "ado_adaptor.h"
#include "ze_provider.h"

// Null means no input rows, which callers accept: values then have to come from variables or the
// chain.
const Ze_Dataset* Ze_AdaptorAdo::InputDataset(const Ze_WString& name) const {
    return m_provider != nullptr && !name.IsEmpty() ? m_provider->GetDataset(name) : nullptr;
}

Ze_Result Ze_AdaptorAdo::BindAndRun(Ze_AdaptorAdoCursor& cursor, const Ze_Provider* provider,
                                    const Ze_VariableListChain* chain, const Ze_Dataset* input, int row,
                                    int useOriginal) {
    Ze_Result result = BindRow(cursor, provider, chain, input, row, useOriginal);
    // Only a negative result counts as failure here. Running after one would send incomplete
    // values.
    if (int(result) < 0)
        return result;
    if (const osl::HRESULT hr = cursor.Run(); osl::FAILED(hr)) {
        CollectErrors(result, hr, u"open recordset");
        return result;
    }
    cursor.SetExecuted(1);
    osl::LONG fields = 0;
    if (const osl::HRESULT hr = cursor.Recordset().get_FieldCount(fields); osl::FAILED(hr)) {
        CollectErrors(result, hr, u"count fields");
        return result;
    }
    // DescribeColumns and ReadRow both rely on this count, so it must be set before any fetch.
    cursor.SetColumnCount(static_cast<int>(fields));
    // A statement without fields, such as an update, gives 0 here and has nothing to fetch.
    cursor.SetReturnsRows(fields > 0 ? 1 : 0);
    return result;
}

Ze_Result Ze_AdaptorAdo::RunOpenedCursor(Ze_Provider* provider, Ze_AdaptorAdoCursor& target, const Ze_WString& cursor,
                                         Ze_VariableListChain* chain, const Ze_WString& inputDataset, int row,
                                         int useOriginal) {
    Ze_Result result = BindAndRun(target, provider, chain, InputDataset(inputDataset), row, useOriginal);
    if (int(result) < 0) {
        // A cursor that failed to open is not kept under its name. Do not use target after this
        // call.
        RemoveCursor(cursor);
        return result.AddMsg(ze_AdbOpenCursorFailed, cursor);
    }
    return result;
}

Ze_Result Ze_AdaptorAdo::PrepareOutput(Ze_Provider* provider, Ze_AdaptorAdoCursor& cursor, const Ze_WString& target,
                                       int reset, Ze_Dataset*& dataset) {
    Ze_Result result;
    dataset = provider ? provider->GetSafeDataset(target) : nullptr;
    // Without reset the dataset is used as it stands, columns and rows included. It may be null,
    // which FetchRows reports.
    if (!reset || provider == nullptr)
        return result;
    if (dataset != nullptr) {
        // Columns the statement does not give stay, empty in new rows.
        dataset->DeleteAll();
        // Copied after the rows are gone, so it carries just the column layout across ClearAll.
        const Ze_Dataset kept(*dataset);
        // The old columns must go before describing, or a field "id" would meet the old "id" and
        // be renamed as a repeat.
        dataset->ClearAll();
        result = cursor.DescribeColumns(*dataset);
        // Puts back the old columns the statement did not give, after its own. With old columns id
        // and note and a statement giving id and name, the result is id, name, note.
        for (int col = 0; int(result) >= 0 && col < kept.GetNormalCount(); ++col) {
            const Ze_ColInfo* column = kept.GetColInfo(col);
            if (dataset->GetColIndex(column->id) < 0) {
                Ze_ColInfo extra(*column);
                // Replaces the position copied from an earlier statement, which would make ReadRow
                // fill this column from an unrelated field.
                extra.SetOrgIdx(-1);
                dataset->AddColumn(&extra);
            }
        }
    } else {
        const Ze_Dataset fresh;
        provider->AddDataset(target, &fresh);
        // The dataset is looked up again by name because fresh ends with this block and the work
        // must go on in the provider's own.
        dataset = provider->GetSafeDataset(target);
        if (dataset != nullptr) {
            dataset->SetUpdate(0);
            result = cursor.DescribeColumns(*dataset);
        }
    }
    if (int(result) < 0)
        dataset = nullptr;
    return result;
}

Ze_Result Ze_AdaptorAdo::FetchRows(Ze_Provider* provider, Ze_AdaptorAdoCursor& source, const Ze_WString& cursor,
                                   const Ze_WString& target, int maxRows, int reset) {
    Ze_Result result;
    Ze_Dataset* dataset = nullptr;
    result = PrepareOutput(provider, source, target, reset, dataset);
    if (dataset == nullptr)
        return Fail(result, ze_AdbNoOutputDataset).AddMsg(ze_AdbFetchFailed, cursor);
    osl::ADORecordset& rows = source.Recordset();
    const int columns = dataset->GetNormalCount();
    // Reading goes on from the recordset's current row: with five rows and maxRows 2, the first
    // call takes rows 1 and 2 and the next starts at row 3. A maxRows of 0 reads nothing and
    // succeeds.
    for (int fetched = 0; fetched < maxRows; ++fetched) {
        bool atEnd = true;
        if (const osl::HRESULT hr = rows.get_EOF(atEnd); osl::FAILED(hr)) {
            CollectErrors(result, hr, u"fetch");
            return result.AddMsg(ze_AdbFetchFailed, cursor);
        }
        // Tested before a row is appended, so the end adds no blank row. Rows already added stay:
        // with three rows left and maxRows 10, three are appended and this code is returned; with
        // maxRows 3 the call succeeds and the next one reports the end.
        if (atEnd)
            return Ze_Result(ze_AdbNoMoreRows);
        osl::HRESULT hr = source.ReadRow(*dataset, dataset->AppendRow(1), columns);
        if (osl::SUCCEEDED(hr))
            hr = rows.MoveNext();
        if (osl::FAILED(hr)) {
            CollectErrors(result, hr, u"fetch");
            return result.AddMsg(ze_AdbFetchFailed, cursor);
        }
    }
    return result;
}

// It ran when the cursor opened.
Ze_Result Ze_AdaptorAdo::FinishRowlessQuery(Ze_Provider*, Ze_AdaptorAdoCursor&, Ze_VariableListChain*,
                                            const Ze_WString&, int, int) {
    return {};
}

Ze_Result Ze_AdaptorAdo::RunForRows(Ze_Provider* provider, Ze_AdaptorAdoCursor& cursor, Ze_VariableListChain* chain,
                                    const Ze_WString& inputDataset, int row, int useOriginal) {
    Ze_Result result;
    const Ze_Dataset* input = InputDataset(inputDataset);
    // Without an input dataset the statement still runs once.
    const int rows = input != nullptr ? input->GetRowCount() : 1;
    // A negative row means every input row, when there is more than one: row -1 with three rows
    // runs 0, 1, 2. With one row or none it runs once and passes the negative row on; a row of 2
    // runs just that row.
    const int first = row < 0 && rows > 1 ? 0 : row;
    const int last = row < 0 && rows > 1 ? rows - 1 : row;
    for (int each = first; each <= last; ++each) {
        result = BindRow(cursor, provider, chain, input, each, useOriginal);
        if (int(result) < 0)
            return result;
        long changed = m_doneCount;
        if (const osl::HRESULT hr = cursor.RunToEnd(changed); osl::FAILED(hr)) {
            CollectErrors(result, hr, u"execute");
            return result;
        }
        // Stored after each row, so if the third of three rows fails, the count still holds what
        // the first two changed.
        m_doneCount = changed;
    }
    return result;
}

Ze_Result Ze_AdaptorAdo::ExecuteSQL(Ze_Provider* provider, const Ze_WString& statement, Ze_VariableListChain* chain,
                                    const Ze_WString& inputDataset, int row, int useOriginal) {
    // Cleared first, so a call that fails early does not show the count of an earlier statement.
    m_doneCount = 0;
    Ze_Result result;
    if (statement.IsEmpty())
        return Fail(result, ze_AdbNoStatement).AddMsg(ze_AdbExecuteSqlFailed);
    const Ze_WString name = StatementCursorName(statement);
    Ze_AdaptorAdoCursor* cursor = nullptr;
    result = FindOrCreateCursor(name, cursor);
    if (int(result) < 0) {
        StoreError(ze_AdbCursorNotMade);
        return result.AddMsg(ze_AdbExecuteSqlFailed);
    }
    (void)cursor->ParseStatement(statement, ze_AdbBindOrdered, 1);
    if (!cursor->ReturnsRows()) {
        // A statement without rows runs through the connection, once for each input row chosen,
        // and its cursor is dropped whether it worked or not.
        result = RunForRows(provider, *cursor, chain, inputDataset, row, useOriginal);
        RemoveCursor(name);
        return int(result) < 0 ? result.AddMsg(ze_AdbExecuteSqlFailed) : result;
    }
    // A statement that returns rows runs once, with a negative row taken as 0, and does not loop
    // over the input.
    result = BindAndRun(*cursor, provider, chain, InputDataset(inputDataset), row >= 0 ? row : 0, useOriginal);
    if (int(result) >= 0)
        result = FetchCursor(provider, name, name, 1, 1);
    // Variables are filled only on an exact 0; any other outcome of the fetch leaves them as they
    // were. This reads the cursor, so it must come before RemoveCursor.
    if (int(result) == 0)
        AssignIntoVariables(provider, *cursor);
    RemoveCursor(name);
    if (int(result) < 0)
        return result.AddMsg(ze_AdbExecuteSqlFailed);
    // A positive outcome of the fetch is not passed on: the caller sees plain success.
    return Ze_Result();
}
