// One statement of the ADO adaptor: its recordset on the adaptor's
// connection, the values bound to its "?" markers, and the reading of its
// fields into a dataset.
#pragma once

#include <memory>
#include <vector>

#include "osl/data/recordset.h"
#include "ze_adapterdbcursor.h"

class Ze_AdaptorAdo;

class Ze_AdaptorAdoCursor : public Ze_AdapterDBCursor {
public:
    explicit Ze_AdaptorAdoCursor(Ze_AdaptorAdo& adaptor) : m_adaptor(adaptor) {}

    // A recordset on the adaptor's connection; 0x81a50142 and 0x81a50136
    // without one.
    Ze_Result CreateRecordset();
    // Closes the recordset and forgets the parsed text.
    void CloseRecordset();
    osl::ADORecordset& Recordset() { return *m_recordset; }

    // Looks up every parameter's value (the worker's variables, the chain,
    // then the dataset's physical row) and keeps it for the next Run;
    // 0x81a50115 or 0x81a50139 with the name on failure.
    Ze_Result BindParameters(const Ze_Provider* provider, const Ze_VariableListChain* chain, const Ze_Dataset* input,
                             int row, int useOriginal);
    // (Re)opens the recordset on the parsed text with the bound values.
    osl::HRESULT Run();
    // Runs the parsed text with the bound values to its end on the
    // connection, adding the rows it inserted, changed or deleted to changed.
    osl::HRESULT RunToEnd(long& changed);

    // One dataset column per field; a repeated name gets "_1", "_2"...
    Ze_Result DescribeColumns(Ze_Dataset& dataset);
    // The current row's fields into the row of the dataset's first
    // columnCount columns, by each column's original position.
    osl::HRESULT ReadRow(Ze_Dataset& dataset, int row, int columnCount);

private:
    Ze_AdaptorAdo& m_adaptor;
    std::unique_ptr<osl::ADORecordset> m_recordset;
    std::vector<osl::VARIANT> m_values;
};
