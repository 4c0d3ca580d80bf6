// Binding values to statement markers; texts and blobs are copied by the
// engine, so the VARIANTs need not outlive the statement.
#include <sqlite3.h>

#include <cmath>

#include "osl/data/variant_time.h"
#include "value_binding_internal.h"

namespace osl {
namespace {

// A currency counts ten-thousandths. Whole amounts are bound as integers and stay exact: 120000 is
// bound as 12, while 125000 is bound as the real 12.5.
int BindCurrency(sqlite3_stmt* statement, int position, CY amount) {
    if (amount.int64 % 10000 == 0)
        return sqlite3_bind_int64(statement, position, amount.int64 / 10000);
    return sqlite3_bind_double(statement, position, static_cast<double>(amount.int64) / 10000.0);
}

int BindText(sqlite3_stmt* statement, int position, const std::u16string& text) {
    // The size is given in bytes, two per unit, so null units inside the text are kept.
    // SQLITE_TRANSIENT makes the engine copy the text during the call, which the temporary text of
    // a date depends on. An empty text is bound as a text, not as null.
    return sqlite3_bind_text64(statement, position, reinterpret_cast<const char*>(text.data()),
                               text.size() * sizeof(char16_t), SQLITE_TRANSIENT, SQLITE_UTF16);
}

}  // namespace

// Tells values that have no binding from failures of the engine. On Unsupported resultCode is left
// untouched, so it has a meaning only for the other two outcomes. Positions count from 1, as in
// SQLite.
BindOutcome BindValue(sqlite3_stmt* statement, int position, const VARIANT& value, int& resultCode) {
    int rc = SQLITE_OK;
    switch (value.vt()) {
    case VT_EMPTY:
    case VT_NULL: rc = sqlite3_bind_null(statement, position); break;
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_UI1:
    case VT_ERROR: rc = sqlite3_bind_int64(statement, position, value.llVal()); break;
    // VARIANT_TRUE is -1, so any value other than false is stored as 1.
    case VT_BOOL: rc = sqlite3_bind_int(statement, position, value.boolVal() != VARIANT_FALSE ? 1 : 0); break;
    case VT_R4:
    case VT_R8: rc = sqlite3_bind_double(statement, position, value.dblVal()); break;
    case VT_CY: rc = BindCurrency(statement, position, value.cyVal()); break;
    case VT_DATE: {
        SYSTEMTIME st;
        // Dates are stored as text to the second; one that has no calendar form is refused before
        // anything is bound.
        if (!VariantTimeToSystemTime(value.date(), &st))
            return BindOutcome::Unsupported;
        rc = BindText(statement, position, FormatDateText(st));
        break;
    }
    case VT_BSTR: rc = BindText(statement, position, value.bstrVal()); break;
    case VT_BINARY: {
        // A null pointer would bind null, so an empty blob is bound as one.
        const auto& bytes = value.bytes();
        rc = bytes.empty() ? sqlite3_bind_zeroblob(statement, position, 0)
                           : sqlite3_bind_blob64(statement, position, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
        break;
    }
    default: return BindOutcome::Unsupported;
    }
    resultCode = rc;
    return rc == SQLITE_OK ? BindOutcome::Bound : BindOutcome::EngineFailed;
}

}  // namespace osl
