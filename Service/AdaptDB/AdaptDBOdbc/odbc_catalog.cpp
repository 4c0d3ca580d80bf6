// The catalog operations of the ODBC adaptor: tables, columns and key
// columns from the driver's catalog functions (or, for a dictionary
// database, from its dictionary views), and the result columns of a
// statement. Each answer is one dataset of text columns.
#include "odbc_adaptor.h"
#include "odbc_types.h"
#include "ze_provider.h"

namespace {

// The (+) marks are outer joins, so a table or view without an entry in all_tab_comments is still
// listed, with a null comment.
constexpr char16_t kTablesQuery[] =
    u"select a.table_name, a.table_type, b.comments\n"
    u"  from cat  a, all_tab_comments b \n"
    u" where a.table_name = b.table_name(+) \n"
    u"   and a.table_type = b.table_type(+) \n"
    u" order by table_name";

// LEN is built as text: a NUMBER shows its precision and then its scale, so precision 10 and scale
// 2 give "10,2", while another type shows data_length alone, such as "30". NULLABLE is 'N' for a
// mandatory column and null otherwise. The aliases matter because DictionaryQuery sends this
// result out without passing it through FillRow.
constexpr char16_t kColumnsQuery[] =
    u"select column_name name, data_type type, \n"
    u"       decode(data_type, 'NUMBER', data_precision, data_length)|| \n"
    u"       decode(data_precision, NULL, NULL, decode(data_type, 'NUMBER', ','||data_scale)) len, \n"
    u"       decode(nullable, 'N', nullable) NULLABLE \n"
    u"  from all_tab_columns \n"
    u" where table_name = upper(:tblname) \n"
    u"order by column_id";

// The index name appears on the row of the index's first column, with "(*)" appended when the
// index is unique; later columns carry a null name. A unique index IX on columns A and B thus
// gives ("IX(*)", A) and (null, B).
constexpr char16_t kKeysQuery[] =
    u"select decode(pos,1,idx_name||decode(unq,'UNIQUE','(*)')) idx_name, col_name \n"
    u"  from ( \n"
    u"       select x.index_name idx_name,  y.uniqueness unq, \n"
    u"              x.column_name col_name, x.column_position pos \n"
    u"         from all_ind_columns x, all_indexes y \n"
    u"        where x.table_name = upper(:tblname) \n"
    u"          and x.table_name = y.table_name \n"
    u"          and x.index_name = y.index_name \n"
    u"     group by x.index_name, y.uniqueness, x.column_position, x.column_name ) ";

struct OutputColumn {
    const char16_t* id;
    short type;
    short size;
};

// What differs between the three catalog answers on the driver path: the start of the working
// cursor's name, the operation named in error messages, and the columns of the published dataset.
struct CatalogShape {
    const char16_t* cursorPrefix;
    const char16_t* operation;
    std::vector<OutputColumn> columns;
};

const CatalogShape& ShapeOf(int kind) {
    // The order must match CatalogKind (Tables 0, Columns 1, Keys 2), because CatalogList casts
    // the enum to this index. The same numbers select the query in CatalogList and the branch in
    // FillRow, so a new kind has to be added in all of these places.
    static const CatalogShape shapes[] = {
        {u"_TableList_",
         u"GetTableList",
         {{u"TABLE_NAME", ZE_COL_STRING, 32}, {u"TABLE_TYPE", ZE_COL_STRING, 16}, {u"COMMENTS", ZE_COL_STRING, 128}}},
        {u"_ColList_",
         u"GetColumnList",
         {{u"NAME", ZE_COL_STRING, 32},
          {u"TYPE", ZE_COL_STRING, 32},
          {u"LEN", ZE_COL_STRING, 10},
          {u"NULLABLE", ZE_COL_STRING, 10}}},
        {u"_IdxList_", u"GetIndexList", {{u"INDEX_NAME", ZE_COL_STRING, 32}, {u"COL_NAME", ZE_COL_STRING, 32}}},
    };
    return shapes[kind];
}

void AddColumns(Ze_Dataset& out, const std::vector<OutputColumn>& columns) {
    for (const OutputColumn& column : columns)
        out.AddColumn(column.id, column.type, column.size, ZE_SUMM_NONE);
}

// A catalog column's value, or null when the result has no such column.
const Ze_Variant* Cell(const Ze_Dataset& rows, int row, const char16_t* id) {
    // The index is checked first so that a caller can probe for a column and fall back to another
    // name, as LengthText does.
    return rows.GetColIndex(id) >= 0 ? &rows.GetColumnNN(row, id) : nullptr;
}

// Builds the length as "size" or "size,digits": size 10 with 2 digits gives "10,2", and size 30
// with 0 digits gives "30". LENGTH and SCALE are ODBC 2.x result column names, tried when the
// newer names are absent. With neither size column the text starts with "0".
Ze_WString LengthText(const Ze_Dataset& rows, int row) {
    const Ze_Variant* size = Cell(rows, row, u"COLUMN_SIZE");
    if (size == nullptr)
        size = Cell(rows, row, u"LENGTH");
    Ze_WString text = Ze_WString::FromInteger(size ? size->ToInteger() : 0);
    const Ze_Variant* digits = Cell(rows, row, u"DECIMAL_DIGITS");
    if (digits == nullptr)
        digits = Cell(rows, row, u"SCALE");
    if (digits != nullptr && digits->ToInteger() != 0) {
        text += u",";
        text += digits->ToInteger();
    }
    return text;
}

void FillRow(int kind, const Ze_Dataset& rows, int row, Ze_Dataset& out, int outRow) {
    // A source column that the driver's result lacks becomes empty text instead of stopping the
    // listing.
    const auto text = [&](const char16_t* id) {
        const Ze_Variant* value = Cell(rows, row, id);
        return value ? value->ToString() : Ze_WString();
    };
    if (kind == 0) {
        out.SetColumn(outRow, u"TABLE_NAME", text(u"TABLE_NAME"));
        out.SetColumn(outRow, u"TABLE_TYPE", text(u"TABLE_TYPE"));
    } else if (kind == 1) {
        out.SetColumn(outRow, u"NAME", text(u"COLUMN_NAME"));
        // DATA_TYPE holds the numeric SQL type code, which is why it goes through ZeOdbcTypeName
        // and is not copied as text.
        const Ze_Variant* type = Cell(rows, row, u"DATA_TYPE");
        const char16_t* typeName = type ? ZeOdbcTypeName(type->ToInteger()) : nullptr;
        out.SetColumn(outRow, u"TYPE", Ze_WString(typeName));
        out.SetColumn(outRow, u"LEN", LengthText(rows, row));
        out.SetColumn(outRow, u"NULLABLE", text(u"NULLABLE"));
    } else {
        // The driver returns one row per key column and repeats the key's name on each, unlike the
        // dictionary query, which shows an index name once.
        out.SetColumn(outRow, u"INDEX_NAME", text(u"PK_NAME"));
        out.SetColumn(outRow, u"COL_NAME", text(u"COLUMN_NAME"));
    }
}

// Types other than integer and decimal are reported as "String".
const char16_t* VariableTypeName(short type) {
    if (type == ZE_COL_INT)
        return u"Integer";
    return type == ZE_COL_DECIMAL ? u"Decimal" : u"String";
}

// Replaces the provider's dataset of that name by out, change tracking off.
bool Publish(Ze_Provider& provider, const Ze_WString& name, const Ze_Dataset& out) {
    provider.AddDataset(name, &out);
    // The dataset is looked up again by name because change tracking has to be switched off on the
    // provider's own entry. A failed lookup returns false, which callers turn into
    // ze_AdbNoOutputDataset.
    Ze_Dataset* published = provider.GetSafeDataset(name);
    if (published != nullptr)
        published->SetUpdate(0);
    return published != nullptr;
}

}  // namespace

// Null catalog and schema arguments leave the search unrestricted by either. The call opens a
// result set directly on the statement, with no prepare or execute before it.
SQLRETURN Ze_AdaptorOdbc::CallCatalog(CatalogKind kind, SQLHSTMT statement, const Ze_WString& table) {
    std::vector<SQLWCHAR> name = ZeToSqlText(table);
    if (kind == CatalogKind::Tables) {
        // The text is held in a vector because the ODBC functions take non-const character
        // pointers.
        std::vector<SQLWCHAR> types = ZeToSqlText(u"'TABLE','VIEW'");
        return SQLTablesW(statement, nullptr, 0, nullptr, 0, nullptr, 0, types.data(), SQL_NTS);
    }
    if (kind == CatalogKind::Columns)
        return SQLColumnsW(statement, nullptr, 0, nullptr, 0, name.data(), SQL_NTS, nullptr, 0);
    return SQLPrimaryKeysW(statement, nullptr, 0, nullptr, 0, name.data(), SQL_NTS);
}

Ze_Result Ze_AdaptorOdbc::DictionaryQuery(Ze_Provider* provider, const char16_t* text, const Ze_WString* table,
                                          const Ze_WString& outputDataset) {
    // The chain is given the address of the list, so both must stay alive until ExecuteQuery
    // returns. TBLNAME supplies the :tblname marker of the column and key queries; the table query
    // has no marker and therefore runs with a null chain.
    Ze_VariableList variables;
    Ze_VariableListChain chain;
    if (table != nullptr) {
        variables.AddVariable(u"TBLNAME", Ze_Variant(*table));
        chain.Add(&variables);
    }
    return ExecuteQuery(provider, text, table ? &chain : nullptr, Ze_WString(), -1, outputDataset, 0);
}

Ze_Result Ze_AdaptorOdbc::CatalogList(Ze_Provider* provider, CatalogKind kind, const Ze_WString& table,
                                      const Ze_WString& outputDataset) {
    const int index = static_cast<int>(kind);
    const CatalogShape& shape = ShapeOf(index);
    const char16_t* queries[] = {kTablesQuery, kColumnsQuery, kKeysQuery};
    // A dictionary database is answered entirely by the query, so the shapes and the copying below
    // do not apply and the output has the query's own column names.
    if (m_dictionaryMode)
        return DictionaryQuery(provider, queries[index], kind == CatalogKind::Tables ? nullptr : &table, outputDataset);
    Ze_Result result;
    // One generated name serves both the working cursor and the intermediate dataset that FetchAll
    // fills, so the raw driver columns stay apart from outputDataset.
    const Ze_WString name = NextCursorName(shape.cursorPrefix);
    Ze_AdaptorOdbcCursor* cursor = nullptr;
    result = FindOrCreateCursor(name, cursor);
    if (int(result) < 0)
        return result;
    // The diagnostics belong to the statement handle, so they are collected before the cursor that
    // owns it is removed.
    if (!ZeSqlOk(CallCatalog(kind, cursor->Handle(), table))) {
        CollectErrors(result, cursor->Handle());
        RemoveCursor(name);
        return result.AddMsg(ze_AdbOpenCursorFailed, shape.operation);
    }
    // The catalog call has already produced a result set, so the cursor is marked parsed and
    // executed by hand. Without the parsed mark DescribeColumns would refuse it.
    cursor->SetParsed(1);
    cursor->SetExecuted(1);
    SQLSMALLINT columns = 0;
    if (!ZeSqlOk(SQLNumResultCols(cursor->Handle(), &columns))) {
        CollectErrors(result, cursor->Handle());
        RemoveCursor(name);
        return result.AddMsg(ze_AdbOpenCursorFailed, shape.operation);
    }
    // The count must be set before fetching: it bounds the loop in DescribeColumns and the
    // positions ReadOrder accepts.
    cursor->SetColumnCount(columns);
    cursor->SetReturnsRows(columns > 0 ? 1 : 0);
    result = FetchAll(provider, name, name);
    // Reaching the end of the rows is the success case here, so any other code is a failure. The
    // end code is cleared afterwards so that the caller does not receive it as the outcome.
    if (int(result) != ze_AdbNoMoreRows) {
        RemoveCursor(name);
        return Fail(result, ze_AdbFetchFailed, shape.operation);
    }
    result.Clear();
    const Ze_Dataset* rows = provider->GetDataset(name);
    if (rows == nullptr) {
        RemoveCursor(name);
        return Fail(result, ze_AdbNoOutputDataset).AddMsg(ze_AdbFetchFailed, shape.operation);
    }
    Ze_Dataset out;
    // Tracking is off before the first row is appended. A catalog answer without rows still
    // publishes a dataset with its columns.
    out.SetUpdate(0);
    AddColumns(out, shape.columns);
    for (int row = 0; row < rows->GetRowCount(); ++row)
        FillRow(index, *rows, row, out, out.AppendRow(0));
    if (!Publish(*provider, outputDataset, out)) {
        RemoveCursor(name);
        return Fail(result, ze_AdbNoOutputDataset).AddMsg(ze_AdbFetchFailed, shape.operation);
    }
    // The intermediate dataset is deleted last because rows points to it throughout the copying.
    provider->DeleteDataset(name);
    RemoveCursor(name);
    return result;
}

Ze_Result Ze_AdaptorOdbc::GetTableList(Ze_Provider* provider, const Ze_WString& outputDataset) {
    return CatalogList(provider, CatalogKind::Tables, Ze_WString(), outputDataset);
}

Ze_Result Ze_AdaptorOdbc::GetColumnList(Ze_Provider* provider, const Ze_WString& table,
                                        const Ze_WString& outputDataset) {
    return CatalogList(provider, CatalogKind::Columns, table, outputDataset);
}

Ze_Result Ze_AdaptorOdbc::GetIndexList(Ze_Provider* provider, const Ze_WString& table,
                                       const Ze_WString& outputDataset) {
    // Through the driver this lists primary key columns; in dictionary mode it lists the columns
    // of the table's indexes, whether unique or not.
    return CatalogList(provider, CatalogKind::Keys, table, outputDataset);
}

// Opens the statement under a temporary cursor, fetches into a temporary dataset and turns that
// dataset's column descriptions into rows of name, type and length. The fetched values themselves
// are not used.
Ze_Result Ze_AdaptorOdbc::MakeVariables(Ze_Provider* provider, const Ze_WString& statement,
                                        const Ze_WString& outputDataset) {
    static constexpr char16_t kOperation[] = u"MakeVariables";
    Ze_WString prefix = outputDataset;
    prefix += u"_";
    const Ze_WString name = NextCursorName(prefix);
    Ze_Result result = OpenCursor(provider, name, statement, nullptr, Ze_WString(), -1, 0);
    if (int(result) < 0) {
        // Opening can fail before or after the cursor is registered, so it is removed only if it
        // can be found.
        if (FindCursor(name) != nullptr)
            RemoveCursor(name);
        return result.AddMsg(ze_AdbOpenCursorFailed, kOperation);
    }
    result = FetchCursor(provider, name, name, 0, 1);
    // ze_AdbNoMoreRows is accepted as well as 0, so a statement that finds no rows still yields
    // its variables.
    if (int(result) != 0 && int(result) != ze_AdbNoMoreRows) {
        RemoveCursor(name);
        return result.AddMsg(ze_AdbFetchFailed, kOperation);
    }
    result.Clear();
    const Ze_Dataset* columns = provider->GetDataset(name);
    Ze_Dataset out;
    out.SetUpdate(0);
    AddColumns(out, {{u"VAR_NAME", ZE_COL_STRING, 32}, {u"VAR_TYPE", ZE_COL_STRING, 32}, {u"VAR_LEN", ZE_COL_INT, 10}});
    // Walking by original index follows the order of the select list, as DescribeColumns recorded
    // it. A position without a column is skipped, and a missing dataset skips the loop and is
    // reported below.
    for (int position = 0; columns != nullptr && position < columns->GetNormalCount(); ++position) {
        const Ze_ColInfo* column = columns->GetColList().GetItemByOrgIdx(position);
        if (column == nullptr)
            continue;
        const int row = out.AppendRow(0);
        out.SetColumn(row, u"VAR_NAME", column->id);
        out.SetColumn(row, u"VAR_TYPE", Ze_WString(VariableTypeName(column->type)));
        out.SetColumn(row, u"VAR_LEN", static_cast<int>(column->size));
    }
    // The null test comes first, so without column descriptions nothing is published and an
    // existing output dataset is not replaced.
    if (columns == nullptr || !Publish(*provider, outputDataset, out)) {
        RemoveCursor(name);
        return Fail(result, ze_AdbNoOutputDataset).AddMsg(ze_AdbFetchFailed, kOperation);
    }
    provider->DeleteDataset(name);
    RemoveCursor(name);
    return result;
}
