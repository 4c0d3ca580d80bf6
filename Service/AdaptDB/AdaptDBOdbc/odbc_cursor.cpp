// Statement handle, parameter binding, column description and row reading
// of the ODBC adaptor's cursors. Every value reaches the driver as a bound
// parameter, never as statement text.
#include "odbc_cursor.h"

#include <algorithm>
#include <utility>

#include "odbc_adaptor.h"
#include "odbc_types.h"
#include "ze_adaptdb_codes.h"

namespace {

// Long text is read in pieces of this many units; the buffer has one more for the terminator.
constexpr SQLLEN kTextChunkUnits = 1024;
// Includes the terminator, so a column name keeps at most 127 units.
constexpr SQLSMALLINT kNameUnits = 128;

// Decides between a date and a timestamp binding: a moment at exactly 00:00:00 counts as a plain
// date.
bool HasTimeOfDay(const Ze_DateTime& moment) {
    return moment.GetHour() != 0 || moment.GetMinute() != 0 || moment.GetSecond() != 0;
}

}  // namespace

// CloseStatement sets the handle to null after freeing it, so an already closed cursor is not
// freed twice here.
Ze_AdaptorOdbcCursor::~Ze_AdaptorOdbcCursor() {
    if (m_statement != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, m_statement);
}

// Buffers and marker descriptions belong to the text being forgotten. Bound addresses point into
// m_buffers, so after this the parameters must be bound again before any execution.
void Ze_AdaptorOdbcCursor::ResetStatement() {
    Ze_AdapterDBCursor::ResetStatement();
    m_buffers.clear();
    m_paramShapes.clear();
}

// Marker numbers start at 1, so marker 3 grows the list to three entries and uses index 2. The
// returned reference holds until the list next grows or is cleared.
const Ze_OdbcParamShape& Ze_AdaptorOdbcCursor::ParamShape(SQLUSMALLINT number) {
    if (m_paramShapes.size() < number)
        m_paramShapes.resize(number);
    Ze_OdbcParamShape& shape = m_paramShapes[number - 1u];
    if (!shape.asked && m_adaptor.DescribesParams()) {
        shape.asked = true;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        shape.described = ZeSqlOk(SQLDescribeParam(m_statement, number, &shape.type, &shape.size, &digits, &nullable));
        // One refusal stops the question for the whole adaptor, sparing its other cursors a
        // failing call per marker. Shapes not yet asked for then stay undescribed, and BindValue
        // uses its default SQL types.
        if (!shape.described)
            m_adaptor.StopDescribingParams();
    }
    return shape;
}

Ze_Result Ze_AdaptorOdbcCursor::OpenStatement() {
    Ze_Result result;
    if (m_adaptor.Connection() == SQL_NULL_HDBC) {
        m_adaptor.StoreError(ze_AdbNotConnected);
        result.AddMsg(ze_AdbNotConnected);
        return result.AddMsg(ze_AdbCursorNotMade);
    }
    if (SQLAllocHandle(SQL_HANDLE_STMT, m_adaptor.Connection(), &m_statement) == SQL_ERROR) {
        m_statement = SQL_NULL_HSTMT;
        // There is no statement to ask yet, so the null handle makes CollectErrors read the
        // connection's diagnostics.
        m_adaptor.CollectErrors(result, SQL_NULL_HSTMT);
        return result.AddMsg(ze_AdbCursorNotMade);
    }
    return result;
}

Ze_Result Ze_AdaptorOdbcCursor::CloseStatement() {
    Ze_Result result;
    if (m_statement != SQL_NULL_HSTMT) {
        const SQLRETURN rc = SQLFreeHandle(SQL_HANDLE_STMT, m_statement);
        // After SQL_ERROR the handle is still valid, which is what allows its diagnostics to be
        // read before it is forgotten.
        if (rc == SQL_ERROR)
            m_adaptor.CollectErrors(result, m_statement);
        m_statement = SQL_NULL_HSTMT;
        if (rc == SQL_ERROR)
            return result;
    }
    // Reset follows the freeing because the driver statement holds addresses inside m_buffers
    // until it is gone.
    ResetStatement();
    return result;
}

// Looks up and binds the markers one by one and stops at the first that has no value or cannot be
// bound. An unparsed cursor returns -1 without a message, since its markers are not known.
Ze_Result Ze_AdaptorOdbcCursor::BindParameters(const Ze_Provider* provider, const Ze_VariableListChain* chain,
                                               const Ze_Dataset* dataset, int row, int useOriginal) {
    Ze_Result result;
    if (!IsParsed())
        return Ze_Result(-1);
    m_buffers.clear();
    // All slots are made before the first binding. The driver keeps the addresses of the elements,
    // so growing the vector between binding and execution would leave it reading freed memory.
    m_buffers.resize(static_cast<std::size_t>(GetParamCount()));
    Ze_ParamSources sources;
    sources.provider = provider;
    sources.chain = chain;
    sources.input = dataset;
    sources.row = row;
    sources.useOriginal = useOriginal;
    for (int i = 0; i < GetParamCount(); ++i) {
        const Ze_WString& name = GetParamName(i);
        const Ze_Variant* value = ZeFindParamValue(name, sources);
        if (value == nullptr) {
            m_adaptor.StoreError(ze_AdbNoParamValue);
            return result.AddMsg(ze_AdbNoParamValue, name);
        }
        result = BindValue(static_cast<SQLUSMALLINT>(i + 1), name, *value);
        if (int(result) < 0)
            return result;
    }
    return result;
}

// The value's own type picks the C type and the buffer member. The SQL type comes from the
// driver's description where there is one, so the driver converts to what the marker expects;
// dates are the exception and use their own SQL type regardless.
Ze_Result Ze_AdaptorOdbcCursor::BindValue(SQLUSMALLINT number, const Ze_WString& name, const Ze_Variant& value) {
    Ze_Result result;
    Ze_OdbcParamBuffer& buffer = m_buffers[number - 1u];
    const Ze_OdbcParamShape& shape = ParamShape(number);
    const bool described = shape.described;
    const SQLSMALLINT describedType = shape.type;
    SQLSMALLINT cType = SQL_C_WCHAR;
    SQLSMALLINT sqlType = SQL_VARCHAR;
    SQLULEN size = 0;
    SQLPOINTER data = nullptr;
    SQLLEN bufferLength = 0;
    switch (value.vt) {
    case ZE_VT_EMPTY:
    case ZE_VT_NULL:
        // The indicator alone carries the null, so the data pointer stays null and the size 0.
        buffer.indicator = SQL_NULL_DATA;
        sqlType = described ? describedType : SQL_VARCHAR;
        break;
    case ZE_VT_INTEGER:
        buffer.integer = value.ToInteger();
        cType = SQL_C_SLONG;
        sqlType = described ? describedType : SQL_INTEGER;
        size = 4;
        data = &buffer.integer;
        break;
    case ZE_VT_DECIMAL:
    case ZE_VT_CURRENCY:
        buffer.number = value.ToDouble();
        cType = SQL_C_DOUBLE;
        sqlType = described ? describedType : SQL_DOUBLE;
        size = 8;
        data = &buffer.number;
        break;
    case ZE_VT_DATE: {
        const Ze_DateTime moment = value.ToDateTime();
        if (HasTimeOfDay(moment)) {
            buffer.stamp = {static_cast<SQLSMALLINT>(moment.GetYear()),
                            static_cast<SQLUSMALLINT>(moment.GetMonth()),
                            static_cast<SQLUSMALLINT>(moment.GetDay()),
                            static_cast<SQLUSMALLINT>(moment.GetHour()),
                            static_cast<SQLUSMALLINT>(moment.GetMinute()),
                            static_cast<SQLUSMALLINT>(moment.GetSecond()),
                            0};
            cType = SQL_C_TYPE_TIMESTAMP;
            sqlType = SQL_TYPE_TIMESTAMP;
            // The size is the character length of the value, as ODBC defines it for these types:
            // 19 for "yyyy-mm-dd hh:mm:ss" without fractions, and 10 below for "yyyy-mm-dd".
            size = 19;
            data = &buffer.stamp;
        } else {
            buffer.date = {static_cast<SQLSMALLINT>(moment.GetYear()), static_cast<SQLUSMALLINT>(moment.GetMonth()),
                           static_cast<SQLUSMALLINT>(moment.GetDay())};
            cType = SQL_C_TYPE_DATE;
            sqlType = SQL_TYPE_DATE;
            size = 10;
            data = &buffer.date;
        }
        break;
    }
    case ZE_VT_STRING:
        buffer.text = ZeToSqlText(*value.GetConstStr());
        buffer.indicator = SQL_NTS;
        sqlType = described ? describedType : SQL_VARCHAR;
        // The converted text ends in a terminator, which the size leaves out but the buffer length
        // includes: "ABC" takes 4 units, giving size 3 and 8 bytes where SQLWCHAR has two. Empty
        // text would give 0, which drivers can reject for a varchar, so it is raised to 1.
        size = std::max<SQLULEN>(buffer.text.size() - 1, 1);
        data = buffer.text.data();
        bufferLength = static_cast<SQLLEN>(buffer.text.size() * sizeof(SQLWCHAR));
        break;
    default: m_adaptor.StoreError(ze_AdbBadParamType); return result.AddMsg(ze_AdbBadParamType, name);
    }
    // For numbers and dates the indicator keeps its initial 0, meaning not null; the driver takes
    // their length from the C type.
    const SQLRETURN rc = SQLBindParameter(m_statement, number, SQL_PARAM_INPUT, cType, sqlType, size, 0, data,
                                          bufferLength, &buffer.indicator);
    if (!ZeSqlOk(rc)) {
        m_adaptor.CollectErrors(result, m_statement);
        result.AddMsg(ze_AdbBindFailed, name);
    }
    return result;
}

// Needs a parsed cursor, an open statement and a column count already set, because the loop runs
// up to that count.
Ze_Result Ze_AdaptorOdbcCursor::DescribeColumns(Ze_Dataset& dataset) {
    Ze_Result result;
    if (!IsParsed() || m_statement == SQL_NULL_HSTMT) {
        m_adaptor.StoreError(ze_AdbNotDescribable);
        result.AddMsg(ze_AdbNotDescribable);
        return result.AddMsg(ze_AdbDescribeFailed);
    }
    for (int i = 0; i < GetColumnCount(); ++i) {
        SQLWCHAR name[kNameUnits] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT sqlType = 0;
        SQLULEN columnSize = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        const SQLRETURN rc = SQLDescribeColW(m_statement, static_cast<SQLUSMALLINT>(i + 1), name, kNameUnits,
                                             &nameLength, &sqlType, &columnSize, &digits, &nullable);
        if (!ZeSqlOk(rc)) {
            m_adaptor.CollectErrors(result, m_statement);
            return result.AddMsg(ze_AdbDescribeFailed);
        }
        // The driver reports the full length of the name even when it had to cut it, so the length
        // is capped at what the buffer holds: a name of 200 units is read as 127.
        Ze_WString id = ZeFromSqlText(name, std::min<SQLSMALLINT>(nameLength, kNameUnits - 1));
        if (id.IsEmpty()) {
            // The position counts from 0, so an unnamed third column becomes "Compu_2".
            id = u"Compu_";
            id += i;
        }
        const Ze_OdbcColumnShape shape = ZeOdbcColumnShape(sqlType, columnSize);
        const int col = dataset.AddColumn(ZeUniqueColumnName(dataset, id), shape.type, shape.size, ZE_SUMM_NONE);
        // Records the driver position on the dataset column. ReadOrder and MakeVariables rely on
        // it, since the dataset index need not equal the driver's position.
        if (Ze_ColInfo* info = col >= 0 ? dataset.GetSafeColInfo(col) : nullptr)
            info->SetOrgIdx(i);
    }
    return result;
}

// Repeated SQLGetData calls on one column continue where the previous call stopped. A value of
// 2500 units arrives as 1024, 1024 and 452, gathered in m_text.
Ze_WString Ze_AdaptorOdbcCursor::ReadText(SQLUSMALLINT column, int& isNull) {
    std::u16string& text = m_text;
    std::vector<SQLWCHAR>& chunk = m_textChunk;
    text.clear();
    chunk.resize(static_cast<std::size_t>(kTextChunkUnits) + 1);
    isNull = 0;
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(m_statement, column, SQL_C_WCHAR, chunk.data(),
                                        static_cast<SQLLEN>(chunk.size() * sizeof(SQLWCHAR)), &indicator);
        if (!ZeSqlOk(rc))
            break;
        if (indicator == SQL_NULL_DATA) {
            isNull = 1;
            break;
        }
        const std::size_t room = chunk.size() - 1;
        // Success with info can also be an unrelated warning, so the length must confirm that text
        // remains: exactly 1024 units fit and end the loop. SQL_NO_TOTAL is negative and is
        // therefore tested before the cast to an unsigned size.
        const bool partial =
            rc == SQL_SUCCESS_WITH_INFO &&
            (indicator == SQL_NO_TOTAL || static_cast<std::size_t>(indicator) / sizeof(SQLWCHAR) > room);
        // A cut piece fills the whole room; the last unit of the buffer is the terminator and is
        // not copied. The indicator counts bytes, hence the division.
        const std::size_t units =
            partial ? room : std::min(room, static_cast<std::size_t>(indicator) / sizeof(SQLWCHAR));
        text.append(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(units));
        if (!partial)
            break;
    }
    return text.empty() ? Ze_WString() : Ze_WString(text.data(), static_cast<int>(text.size()));
}

Ze_AdaptorOdbcCursor::ColumnOrder Ze_AdaptorOdbcCursor::ReadOrder(const Ze_Dataset& dataset) const {
    ColumnOrder order;
    for (int col = 0; col < dataset.GetNormalCount(); ++col) {
        // Columns whose original index lies outside the result, such as ones not coming from the
        // driver, are left out and ReadRow does not touch them.
        const int position = dataset.GetColInfo(col)->GetOrgIdx();
        if (position >= 0 && position < GetColumnCount())
            order.emplace_back(position, col);
    }
    // Pairs compare by driver position first, so (2,0) and (0,1) become (0,1) and (2,0).
    std::sort(order.begin(), order.end());
    return order;
}

// The dataset column's type decides which C type the driver is asked to convert to. A null leaves
// the cell as it was, so the row should be a newly appended one.
void Ze_AdaptorOdbcCursor::ReadRow(Ze_Dataset& dataset, int row, const ColumnOrder& order) {
    for (const auto& [position, col] : order) {
        const SQLUSMALLINT column = static_cast<SQLUSMALLINT>(position + 1);
        const short type = dataset.GetColInfo(col)->type;
        SQLLEN indicator = 0;
        if (type == ZE_COL_INT) {
            SQLINTEGER number = 0;
            if (ZeSqlOk(SQLGetData(m_statement, column, SQL_C_SLONG, &number, sizeof number, &indicator)) &&
                indicator != SQL_NULL_DATA)
                dataset.SetColumn(row, col, static_cast<int>(number));
        } else if (type == ZE_COL_DECIMAL) {
            double number = 0.0;
            if (ZeSqlOk(SQLGetData(m_statement, column, SQL_C_DOUBLE, &number, sizeof number, &indicator)) &&
                indicator != SQL_NULL_DATA)
                dataset.SetColumn(row, col, number);
        } else {
            int isNull = 0;
            const Ze_WString text = ReadText(column, isNull);
            // The flag separates a null from empty text: the first is skipped, the second is
            // stored.
            if (!isNull)
                dataset.SetColumn(row, col, text);
        }
    }
}
