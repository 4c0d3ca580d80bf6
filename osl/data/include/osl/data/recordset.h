// The rows of one statement, shaped like the data objects' Recordset opened
// forward-only and read-only: open it from a statement on a connection,
// read the fields of the current row, move to the next until end-of-file.
//
// Opening runs the statement up to its first row, so a statement that
// returns no rows (an insert, an update) has run completely when Open
// answers, and the recordset is then at end-of-file with no fields. Field
// types and sizes follow field_type.h; values follow the field's type:
//
//   storage class   field type                     value
//   null            any                            VT_NULL
//   blob            any                            VT_BINARY
//   integer/real    adBoolean                      VT_BOOL (non-zero is true)
//   integer/real    adUnsignedTinyInt, adSmallInt, VT_UI1, VT_I2, VT_I4 when the
//                   adInteger                      whole number fits, else VT_I8;
//                                                  a fraction gives VT_R8
//   integer/real    adBigInt                       VT_I8 (a fraction gives VT_R8)
//   integer/real    adCurrency                     VT_CY (VT_R8 when out of range)
//   integer/real    adDouble, adDecimal, adNumeric VT_R8
//   integer/real    date types                     VT_DATE of an integer that reads
//                                                  as a compact date ("20040301",
//                                                  which the engine stores as a
//                                                  number), else of the Julian
//                                                  day number (VT_R8 outside the
//                                                  DATE range)
//   text            date types                     VT_DATE of the text read by
//                                                  ParseDateText (VT_BSTR when
//                                                  it is not a date)
//   any other                                      VT_BSTR: the value as text
//
// Failures answer an HRESULT and are listed in the connection's Errors().
// Closing the connection closes its recordsets.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "osl/data/connection.h"
#include "osl/data/field_type.h"
#include "osl/data/hresult.h"
#include "osl/data/variant.h"

namespace osl {

enum CursorTypeEnum : LONG { adOpenUnspecified = -1, adOpenForwardOnly = 0 };
enum LockTypeEnum : LONG { adLockUnspecified = -1, adLockReadOnly = 1 };
enum CommandTypeEnum : LONG { adCmdUnspecified = -1, adCmdText = 1 };

// What a field is; its value is read from the recordset's current row.
struct ADOField {
    std::u16string Name;
    DataTypeEnum Type = adEmpty;
    LONG DefinedSize = 0;
};

class ADORecordset {
public:
    ADORecordset();
    ~ADORecordset();
    ADORecordset(const ADORecordset&) = delete;
    ADORecordset& operator=(const ADORecordset&) = delete;

    // Only the forward-only, read-only cursor over command text is offered;
    // other cursor types, lock types or options answer adErrInvalidArgument.
    HRESULT Open(std::u16string_view source, ADOConnection& activeConnection,
                 CursorTypeEnum cursorType = adOpenForwardOnly, LockTypeEnum lockType = adLockReadOnly,
                 LONG options = adCmdText, std::span<const VARIANT> parameters = {});
    HRESULT Close();
    ObjectStateEnum State() const;

    HRESULT get_EOF(bool& atEnd) const;
    HRESULT MoveNext();

    HRESULT get_FieldCount(LONG& count) const;
    // adErrItemNotFound for an index outside 0..count-1.
    HRESULT get_Field(LONG index, ADOField& field) const;
    // The value of the field in the current row; adErrNoCurrentRecord at
    // end-of-file.
    HRESULT get_Value(LONG index, VARIANT& value) const;

private:
    friend class ADOConnection;
    HRESULT Step();
    HRESULT CheckField(LONG index) const;
    void Release();

    ADOConnection* connection_ = nullptr;
    detail::StatementHandle statement_;
    std::vector<ADOField> fields_;
    bool atEnd_ = true;
};

}  // namespace osl
