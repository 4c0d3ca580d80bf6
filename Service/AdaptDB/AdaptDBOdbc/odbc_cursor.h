// One statement of the ODBC adaptor: its driver statement handle, the
// buffers its bound parameter values live in until the next binding, and
// the reading of result columns into a dataset.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "odbc_text.h"
#include "ze_adapterdbcursor.h"

class Ze_AdaptorOdbc;

// The storage of one bound parameter value; the driver reads it at
// execution, so it lives until the next binding.
struct Ze_OdbcParamBuffer {
    std::vector<SQLWCHAR> text;
    SQLINTEGER integer = 0;
    double number = 0.0;
    SQL_DATE_STRUCT date{};
    SQL_TIMESTAMP_STRUCT stamp{};
    SQLLEN indicator = 0;
};

// What the driver said of one parameter marker.
struct Ze_OdbcParamShape {
    bool asked = false;
    bool described = false;
    SQLSMALLINT type = 0;
    SQLULEN size = 0;
};

class Ze_AdaptorOdbcCursor : public Ze_AdapterDBCursor {
public:
    explicit Ze_AdaptorOdbcCursor(Ze_AdaptorOdbc& adaptor) : m_adaptor(adaptor) {}
    // Drops the driver statement without reporting.
    ~Ze_AdaptorOdbcCursor() override;

    void ResetStatement() override;

    // A driver statement on the adaptor's connection; 0x81a50142 and
    // 0x81a50136 without one.
    Ze_Result OpenStatement();
    // Drops the driver statement and forgets the parsed text.
    Ze_Result CloseStatement();
    SQLHSTMT Handle() const noexcept { return m_statement; }

    // Binds every parameter by position: values from the chain, the worker
    // and the dataset's visible row, in that order.
    Ze_Result BindParameters(const Ze_Provider* provider, const Ze_VariableListChain* chain, const Ze_Dataset* dataset,
                             int row, int useOriginal);
    // Forgets what the driver said of the markers; after a new prepare.
    void ForgetParamShapes() { m_paramShapes.clear(); }
    // One dataset column per result column. Unnamed columns are called
    // "Compu_" and their position; a repeated name gets "_1", "_2"...
    Ze_Result DescribeColumns(Ze_Dataset& dataset);
    // (driver column position, dataset column) of every dataset column that
    // holds a result column, in driver order: drivers hand out columns in
    // ascending order only.
    using ColumnOrder = std::vector<std::pair<int, int>>;
    ColumnOrder ReadOrder(const Ze_Dataset& dataset) const;
    // The fetched row's values into the dataset's row.
    void ReadRow(Ze_Dataset& dataset, int row, const ColumnOrder& order);

private:
    Ze_Result BindValue(SQLUSMALLINT number, const Ze_WString& name, const Ze_Variant& value);
    Ze_WString ReadText(SQLUSMALLINT column, int& isNull);
    // The driver's description of marker number, asked once per prepare.
    const Ze_OdbcParamShape& ParamShape(SQLUSMALLINT number);

    Ze_AdaptorOdbc& m_adaptor;
    SQLHSTMT m_statement = SQL_NULL_HSTMT;
    std::vector<Ze_OdbcParamBuffer> m_buffers;
    std::vector<Ze_OdbcParamShape> m_paramShapes;
    // ReadText's buffers, kept for every cell of every row: made afresh
    // they cost an allocation and a clear per value read.
    std::vector<SQLWCHAR> m_textChunk;
    std::u16string m_text;
};
