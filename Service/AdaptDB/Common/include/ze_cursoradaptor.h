// Ze_CursorAdaptor: what the database adaptors share above the interface.
// An adaptor keeps its cursors by name (letter case ignored), the connection
// string and bind method it read at Initialize, and a counter for the names
// of the cursors it opens itself. Commit and Rollback end the transaction
// one way or the other; closing a cursor drops it; the catalog operations
// succeed without producing anything unless the engine offers a catalog.
//
// Derived names the adaptor (whose reference each new cursor takes) and
// Cursor its cursor type; the adaptor says how a new cursor gets ready and
// how one closes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "ze_adapterdb.h"

template <class Derived, class Cursor>
class Ze_CursorAdaptor : public Ze_AdapterDB {
public:
    long ClearError() override {
        m_errorCode = 0;
        return 0;
    }
    Ze_Result Commit() override { return EndTransaction(true); }
    Ze_Result Rollback() override { return EndTransaction(false); }
    // A statement and a cursor name are needed; the cursor of that name is
    // found or made, takes the statement with "?" markers (with the
    // "Replace" method too, each occurrence is bound by its name) and is
    // run as far as the engine runs a cursor at opening.
    Ze_Result OpenCursor(Ze_Provider* provider, const Ze_WString& cursor, const Ze_WString& statement,
                         Ze_VariableListChain* chain, const Ze_WString& inputDataset, int row,
                         int useOriginal) override {
        Ze_Result result;
        if (statement.IsEmpty())
            return Fail(result, ze_AdbNoStatement).AddMsg(ze_AdbOpenCursorFailed, cursor);
        if (cursor.IsEmpty())
            return Fail(result, ze_AdbNoCursorName).AddMsg(ze_AdbOpenCursorFailed, cursor);
        Cursor* target = nullptr;
        result = FindOrCreateCursor(cursor, target);
        if (int(result) < 0) {
            StoreError(ze_AdbCursorNotMade);
            return result.AddMsg(ze_AdbOpenCursorFailed, cursor);
        }
        (void)target->ParseStatement(statement, ze_AdbBindOrdered, 1);
        return RunOpenedCursor(provider, *target, cursor, chain, inputDataset, row, useOriginal);
    }
    // A cursor name is needed and its cursor must exist (ze_AdbCursorNotFound
    // names it where the adaptor says so); then FetchRows into the output
    // dataset, the cursor's name when none is given.
    Ze_Result FetchCursor(Ze_Provider* provider, const Ze_WString& cursor, const Ze_WString& outputDataset, int maxRows,
                          int reset) override {
        Ze_Result result;
        if (cursor.IsEmpty())
            return Fail(result, ze_AdbNoCursorName).AddMsg(ze_AdbFetchFailed, cursor);
        Cursor* source = FindCursor(cursor);
        if (source == nullptr)
            return CursorNotFound(result, cursor).AddMsg(ze_AdbFetchFailed, cursor);
        return FetchRows(provider, *source, cursor, outputDataset.IsEmpty() ? cursor : outputDataset, maxRows, reset);
    }
    // The statement opens a cursor named after the output dataset and the
    // name counter; its rows are fetched into the output dataset whole, and
    // the cursor goes. A statement without rows answers ze_AdbNoMoreRows.
    Ze_Result ExecuteQuery(Ze_Provider* provider, const Ze_WString& statement, Ze_VariableListChain* chain,
                           const Ze_WString& inputDataset, int row, const Ze_WString& outputDataset,
                           int useOriginal) override {
        const Ze_WString name = NextCursorName(outputDataset + u"_");
        Ze_Result result = OpenCursor(provider, name, statement, chain, inputDataset, row, useOriginal);
        if (int(result) < 0)
            return result.AddMsg(ze_AdbExecuteQueryFailed);
        Cursor* cursor = FindCursor(name);
        if (cursor == nullptr)
            return CursorNotFound(result, name).AddMsg(ze_AdbExecuteQueryFailed);
        if (!cursor->ReturnsRows()) {
            // Nothing of it stays open.
            result = FinishRowlessQuery(provider, *cursor, chain, inputDataset, row, useOriginal);
            RemoveCursor(name);
            if (int(result) < 0)
                return result.AddMsg(ze_AdbExecuteQueryFailed);
            return Ze_Result(ze_AdbNoMoreRows);
        }
        result = FetchAll(provider, name, outputDataset);
        RemoveCursor(name);
        if (int(result) == ze_AdbNoMoreRows)
            return {};
        return NoteQueryFetchFailure(result).AddMsg(ze_AdbExecuteQueryFailed);
    }
    Ze_Result CloseCursor(Ze_Provider* /*provider*/, const Ze_WString& cursor) override { return RemoveCursor(cursor); }
    Ze_Result GetTableList(Ze_Provider* /*provider*/, const Ze_WString& /*outputDataset*/) override { return {}; }
    Ze_Result GetColumnList(Ze_Provider* /*provider*/, const Ze_WString& /*table*/,
                            const Ze_WString& /*outputDataset*/) override {
        return {};
    }
    Ze_Result GetIndexList(Ze_Provider* /*provider*/, const Ze_WString& /*table*/,
                           const Ze_WString& /*outputDataset*/) override {
        return {};
    }
    Ze_Result MakeVariables(Ze_Provider* /*provider*/, const Ze_WString& /*statement*/,
                            const Ze_WString& /*outputDataset*/) override {
        return {};
    }

    // For the adaptor's cursors.
    void StoreError(int code) noexcept { m_errorCode = code; }

    // ---- settings, for the worker's diagnostics and tests
    const Ze_WString& GetConnectionString() const noexcept { return m_connectionString; }
    int GetBindMethod() const noexcept { return m_bindMethod; }
    // Number of cursors open, the ones the adaptor keeps for itself included.
    int GetCursorCount() const noexcept { return static_cast<int>(m_cursors.size()); }
    // The cursor of that name, letter case ignored, or null.
    Cursor* FindCursor(const Ze_WString& name) const {
        const auto found = Find(name);
        return found == m_cursors.end() ? nullptr : found->get();
    }

protected:
    // maxCursors 0: no limit; else a new cursor beyond it evicts the oldest.
    // namesMissingCursor: a fetch from an unknown cursor names it.
    Ze_CursorAdaptor(int bindMethod, std::size_t maxCursors, bool namesMissingCursor)
        : m_bindMethod(bindMethod), m_maxCursors(maxCursors), m_namesMissingCursor(namesMissingCursor) {}

    virtual Ze_Result EndTransaction(bool commit) = 0;
    // OpenCursor's engine part, on the parsed cursor named name; a failure
    // drops the cursor and adds ze_AdbOpenCursorFailed.
    virtual Ze_Result RunOpenedCursor(Ze_Provider* provider, Cursor& target, const Ze_WString& name,
                                      Ze_VariableListChain* chain, const Ze_WString& inputDataset, int row,
                                      int useOriginal) = 0;
    // What a query's statement without rows still needs once its cursor is
    // open.
    virtual Ze_Result FinishRowlessQuery(Ze_Provider* provider, Cursor& cursor, Ze_VariableListChain* chain,
                                         const Ze_WString& inputDataset, int row, int useOriginal) = 0;
    // What a query whose fetch failed adds before ze_AdbExecuteQueryFailed.
    virtual Ze_Result& NoteQueryFetchFailure(Ze_Result& result) { return result; }
    // Up to maxRows rows of the cursor named name into the provider's
    // dataset target, which reset (re)describes first.
    virtual Ze_Result FetchRows(Ze_Provider* provider, Cursor& source, const Ze_WString& name, const Ze_WString& target,
                                int maxRows, int reset) = 0;
    // A new cursor's own step (its recordset or statement); the cursor is
    // kept only when it succeeds.
    virtual Ze_Result ReadyCursor(Cursor& cursor) = 0;
    // Closes a cursor that is being dropped; its result is RemoveCursor's.
    virtual Ze_Result ReleaseCursor(Cursor& cursor) = 0;

    Ze_Result FindOrCreateCursor(const Ze_WString& name, Cursor*& cursor) {
        cursor = FindCursor(name);
        if (cursor != nullptr)
            return {};
        auto made = std::make_unique<Cursor>(static_cast<Derived&>(*this));
        made->SetCursorName(name);
        Ze_Result result = ReadyCursor(*made);
        if (int(result) < 0)
            return result;
        if (m_maxCursors != 0 && m_cursors.size() >= m_maxCursors)
            m_cursors.erase(m_cursors.begin());
        cursor = made.get();
        m_cursors.push_back(std::move(made));
        return result;
    }

    // Closes and drops the cursor; ze_AdbCursorNotFound (name) when unknown.
    Ze_Result RemoveCursor(const Ze_WString& name) {
        Ze_Result result;
        const auto found = Find(name);
        if (found == m_cursors.end())
            return Fail(result, ze_AdbCursorNotFound, name);
        result = ReleaseCursor(**found);
        m_cursors.erase(found);
        return result;
    }

    // The cursor's parameters bound from the row's values; a value missing
    // or unbindable fails with ze_AdbBindFailed.
    Ze_Result BindRow(Cursor& cursor, const Ze_Provider* provider, const Ze_VariableListChain* chain,
                      const Ze_Dataset* input, int row, int useOriginal) {
        Ze_Result result = cursor.BindParameters(provider, chain, input, row, useOriginal);
        if (int(result) < 0)
            Fail(result, ze_AdbBindFailed);
        return result;
    }

    // ze_AdbCursorNotFound, naming the cursor where the adaptor says so.
    Ze_Result& CursorNotFound(Ze_Result& result, const Ze_WString& name) {
        return m_namesMissingCursor ? Fail(result, ze_AdbCursorNotFound, name) : Fail(result, ze_AdbCursorNotFound);
    }

    // prefix and the name counter after adding 1.
    Ze_WString NextCursorName(const Ze_WString& prefix) {
        Ze_WString name = prefix;
        name += ++m_nameCounter;
        return name;
    }

    // FetchCursor with reset and no row, then blocks of rows while each
    // answers 0.
    Ze_Result FetchAll(Ze_Provider* provider, const Ze_WString& cursor, const Ze_WString& target) {
        constexpr int kFetchBlockRows = 10;
        Ze_Result result = FetchCursor(provider, cursor, target, 0, 1);
        while (int(result) == 0)
            result = FetchCursor(provider, cursor, target, kFetchBlockRows, 0);
        return result;
    }

    std::vector<std::unique_ptr<Cursor>> m_cursors;
    Ze_WString m_connectionString;
    int m_bindMethod;

private:
    auto Find(const Ze_WString& name) const {
        return std::find_if(m_cursors.begin(), m_cursors.end(),
                            [&](const auto& cursor) { return cursor->GetCursorName().CompareNoCase(name) == 0; });
    }

    std::size_t m_maxCursors;
    bool m_namesMissingCursor;
    int m_nameCounter = 0;
};
