// The ADO adaptor's cursors: recordsets opened with "?" markers and bound
// values, so a value never becomes statement text, and fields read into
// dataset columns by their type.
#include "ado_cursor.h"

#include "ado_adaptor.h"
#include "ado_values.h"
#include "ze_adaptdb_codes.h"

namespace {

// The view borrows the string's buffer and is used within a single call, so even a temporary
// string lasts long enough.
std::u16string_view View(const Ze_WString& s) {
    const char16_t* data = s;
    return data ? std::u16string_view(data, static_cast<std::size_t>(s.GetLength())) : std::u16string_view();
}

}  // namespace

Ze_Result Ze_AdaptorAdoCursor::CreateRecordset() {
    Ze_Result result;
    if (m_adaptor.Connection() == nullptr) {
        m_adaptor.StoreError(ze_AdbNotConnected);
        result.AddMsg(ze_AdbNotConnected);
        return result.AddMsg(ze_AdbCursorNotMade);
    }
    // The recordset is made closed; Run opens it. Run uses it without a null check, so this must
    // have succeeded first.
    m_recordset = std::make_unique<osl::ADORecordset>();
    return result;
}

void Ze_AdaptorAdoCursor::CloseRecordset() {
    if (m_recordset && m_recordset->State() == osl::adStateOpen)
        (void)m_recordset->Close();
    // The values belong to the markers of the old text, so they go together with it.
    m_values.clear();
    ResetStatement();
}

Ze_Result Ze_AdaptorAdoCursor::BindParameters(const Ze_Provider* provider, const Ze_VariableListChain* chain,
                                              const Ze_Dataset* input, int row, int useOriginal) {
    Ze_Result result;
    Ze_ParamSources sources;
    sources.provider = provider;
    sources.chain = chain;
    sources.input = input;
    sources.row = row;
    sources.useOriginal = useOriginal;
    // Together with the row flag below, this sets the lookup order: the worker's variables win
    // over the chain, and row counts physical rows of the input.
    sources.chainFirst = false;
    sources.physicalRows = true;
    // Starts from one empty value per parameter, so nothing of an earlier row remains and value i
    // belongs to parameter name i.
    m_values.assign(static_cast<std::size_t>(GetParamCount()), osl::VARIANT());
    for (int i = 0; i < GetParamCount(); ++i) {
        const Ze_WString& name = GetParamName(i);
        const Ze_Variant* value = ZeFindParamValue(name, sources);
        // Stopping here leaves the later values empty, so the statement must not run after a
        // failed bind.
        if (value == nullptr)
            return result.AddMsg(ze_AdbNoParamValue, name);
        if (!ZeAdoParamValue(*value, m_values[static_cast<std::size_t>(i)]))
            return result.AddMsg(ze_AdbBadParamType, name);
    }
    return result;
}

osl::HRESULT Ze_AdaptorAdoCursor::Run() {
    // ADO refuses to open a recordset that is already open, so running again for new values closes
    // it first.
    if (m_recordset->State() == osl::adStateOpen) {
        if (const osl::HRESULT hr = m_recordset->Close(); osl::FAILED(hr))
            return hr;
    }
    // Forward-only means each row can be read once, in order; going back takes another Run.
    return m_recordset->Open(View(GetParsedText()), *m_adaptor.Connection(), osl::adOpenForwardOnly,
                             osl::adLockReadOnly, osl::adCmdText, m_values);
}

osl::HRESULT Ze_AdaptorAdoCursor::RunToEnd(long& changed) {
    osl::LONG affected = 0;
    // Executes on the connection and leaves m_recordset alone, so there are no rows to fetch
    // afterwards.
    const osl::HRESULT hr = m_adaptor.Connection()->Execute(View(GetParsedText()), m_values, &affected);
    if (osl::SUCCEEDED(hr))
        changed += affected;
    return hr;
}

Ze_Result Ze_AdaptorAdoCursor::DescribeColumns(Ze_Dataset& dataset) {
    Ze_Result result;
    if (!IsParsed() || !m_recordset) {
        m_adaptor.StoreError(ze_AdbNotDescribable);
        result.AddMsg(ze_AdbNotDescribable);
        return result.AddMsg(ze_AdbDescribeFailed);
    }
    // The column count is set after the statement has run, so describing a cursor that was only
    // parsed would add no columns.
    for (int i = 0; i < GetColumnCount(); ++i) {
        osl::ADOField field;
        if (const osl::HRESULT hr = m_recordset->get_Field(i, field); osl::FAILED(hr)) {
            m_adaptor.CollectErrors(result, hr, u"describe");
            return result.AddMsg(ze_AdbDescribeFailed);
        }
        const Ze_AdoColumnShape shape = ZeAdoColumnShape(field.Type, field.DefinedSize);
        const Ze_WString name(field.Name.data(), static_cast<int>(field.Name.size()));
        const int col = dataset.AddColumn(ZeUniqueColumnName(dataset, name), shape.type, shape.size, ZE_SUMM_NONE);
        // Keeps the field's position in the column, because names may have been changed to stay
        // unique. ReadRow finds the field by this position.
        if (Ze_ColInfo* info = col >= 0 ? dataset.GetSafeColInfo(col) : nullptr)
            info->SetOrgIdx(i);
    }
    return result;
}

osl::HRESULT Ze_AdaptorAdoCursor::ReadRow(Ze_Dataset& dataset, int row, int columnCount) {
    for (int col = 0; col < columnCount; ++col) {
        const Ze_ColInfo* info = dataset.GetColInfo(col);
        // Columns the statement does not give carry position -1 and are skipped, so their cells
        // are left untouched.
        if (info == nullptr || info->GetOrgIdx() < 0 || info->GetOrgIdx() >= GetColumnCount())
            continue;
        osl::VARIANT value;
        if (const osl::HRESULT hr = m_recordset->get_Value(info->GetOrgIdx(), value); osl::FAILED(hr))
            return hr;
        // Converts to the dataset column's type, which can differ from the field's when the
        // dataset was not described anew.
        const Ze_Variant cell = ZeAdoCellValue(value, info->type);
        dataset.SetColumn(row, col, &cell);
    }
    return osl::S_OK;
}
