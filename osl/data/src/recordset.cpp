// The recordset: a prepared statement stepped forward one row at a time,
// with its fields described once when it opens.
#include "osl/data/recordset.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine_text_internal.h"
#include "field_value_internal.h"

namespace osl {
namespace {

StorageClass StorageOf(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return StorageClass::Integer;
    case SQLITE_FLOAT: return StorageClass::Real;
    case SQLITE_TEXT: return StorageClass::Text;
    case SQLITE_BLOB: return StorageClass::Blob;
    default: return StorageClass::Null;
    }
}

StoredValue ReadStoredValue(sqlite3_stmt* statement, int column) {
    StoredValue stored;
    // The storage class is read before the value, because the accessors below may convert the
    // value, and SQLite leaves the reported type undefined after a conversion.
    stored.storage = StorageOf(statement, column);
    if (stored.storage == StorageClass::Blob) {
        const auto* data = static_cast<const BYTE*>(sqlite3_column_blob(statement, column));
        const int size = sqlite3_column_bytes(statement, column);
        // SQLite returns a null pointer for a blob of length zero; bytes then stays empty while
        // the storage class still says Blob.
        if (data != nullptr && size > 0)
            stored.bytes.assign(data, data + size);
    } else if (stored.storage != StorageClass::Null) {
        stored.integer = sqlite3_column_int64(statement, column);
        stored.real = sqlite3_column_double(statement, column);
        stored.text = ColumnText(statement, column);
    }
    return stored;
}

// SQLite gives a null pointer for the declared type of an expression column; that becomes an empty
// text, which DescribeField takes as undeclared.
std::u16string TextOrEmpty(const void* text) {
    return text != nullptr ? std::u16string(static_cast<const char16_t*>(text)) : std::u16string();
}

bool IsSupportedCursor(CursorTypeEnum cursorType, LockTypeEnum lockType, LONG options) {
    return (cursorType == adOpenUnspecified || cursorType == adOpenForwardOnly) &&
           (lockType == adLockUnspecified || lockType == adLockReadOnly) &&
           (options == adCmdUnspecified || options == adCmdText);
}

// Returned without an error entry on a connection, since a closed recordset has no connection to
// record it on.
constexpr HRESULT kClosed = MakeAdoHresult(adErrObjectClosed);

}  // namespace

ADORecordset::ADORecordset() = default;

// Takes this recordset off the connection's list, which would otherwise keep a pointer to a
// destroyed object.
ADORecordset::~ADORecordset() {
    Release();
}

ObjectStateEnum ADORecordset::State() const {
    return statement_ ? adStateOpen : adStateClosed;
}

// Prepares the statement, steps to the first row and then describes the fields. A failure before
// the statement is taken over leaves the recordset as it was; a failing first step closes it
// again. The connection keeps the address of this object, so the object must stay in place while
// it is open.
HRESULT ADORecordset::Open(std::u16string_view source, ADOConnection& activeConnection, CursorTypeEnum cursorType,
                           LockTypeEnum lockType, LONG options, std::span<const VARIANT> parameters) {
    activeConnection.errors_.clear();
    if (statement_)
        return activeConnection.Fail(MakeAdoHresult(adErrObjectOpen), 0, u"the recordset is already open");
    if (!IsSupportedCursor(cursorType, lockType, options))
        return activeConnection.Fail(MakeAdoHresult(adErrInvalidArgument), 0,
                                     u"only a forward-only, read-only cursor over command text is offered");
    detail::StatementHandle statement;
    if (const HRESULT hr = activeConnection.Prepare(source, parameters, statement); FAILED(hr))
        return hr;
    // The connection must be set before Step, which reports engine failures through it.
    connection_ = &activeConnection;
    connection_->openRecordsets_.push_back(this);
    statement_ = std::move(statement);
    if (const HRESULT hr = Step(); FAILED(hr)) {
        Release();
        return hr;
    }
    const int count = sqlite3_column_count(statement_.get());
    for (int i = 0; i < count; ++i) {
        const std::u16string declared = TextOrEmpty(sqlite3_column_decltype16(statement_.get(), i));
        // Fields are described after the first step because an undeclared column takes its type
        // from the first row's value. With no rows it counts as null and becomes a text field.
        const StorageClass first = atEnd_ ? StorageClass::Null : StorageOf(statement_.get(), i);
        const FieldDescription description = DescribeField(declared, first);
        fields_.push_back(
            {TextOrEmpty(sqlite3_column_name16(statement_.get(), i)), description.type, description.definedSize});
    }
    return S_OK;
}

HRESULT ADORecordset::Close() {
    if (!statement_)
        return kClosed;
    connection_->errors_.clear();
    Release();
    return S_OK;
}

// Returns to the closed state from any point, including a half-finished Open, and does nothing
// harmful when called twice: the connection is touched only while it is set. Field descriptions
// and the current row are gone afterwards.
void ADORecordset::Release() {
    if (connection_ != nullptr)
        std::erase(connection_->openRecordsets_, this);
    connection_ = nullptr;
    statement_.reset();
    fields_.clear();
    atEnd_ = true;
}

HRESULT ADORecordset::Step() {
    const int rc = sqlite3_step(statement_.get());
    // An engine failure also counts as the end, so no value can be read after it and MoveNext will
    // not step again.
    atEnd_ = rc != SQLITE_ROW;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        return S_OK;
    return connection_->FailFromEngine(rc);
}

HRESULT ADORecordset::get_EOF(bool& atEnd) const {
    if (!statement_)
        return kClosed;
    atEnd = atEnd_;
    return S_OK;
}

HRESULT ADORecordset::MoveNext() {
    if (!statement_)
        return kClosed;
    connection_->errors_.clear();
    // Stepping a finished statement could start it over from the first row, so the end is refused
    // here. The first MoveNext that runs past the last row still succeeds and only sets atEnd_.
    if (atEnd_)
        return connection_->Fail(MakeAdoHresult(adErrNoCurrentRecord), 0, u"the recordset is at its end");
    return Step();
}

HRESULT ADORecordset::get_FieldCount(LONG& count) const {
    if (!statement_)
        return kClosed;
    count = static_cast<LONG>(fields_.size());
    return S_OK;
}

// Shared start of get_Field and get_Value: checks the state, clears the connection's old errors
// and then checks the index. The negative test comes first because the cast would turn -1 into a
// huge number.
HRESULT ADORecordset::CheckField(LONG index) const {
    if (!statement_)
        return kClosed;
    connection_->errors_.clear();
    if (index < 0 || static_cast<std::size_t>(index) >= fields_.size())
        return connection_->Fail(MakeAdoHresult(adErrItemNotFound), 0, u"no field has the index " + DecimalText(index));
    return S_OK;
}

// Needs no current row, so the fields of an empty result can still be described.
HRESULT ADORecordset::get_Field(LONG index, ADOField& field) const {
    if (const HRESULT hr = CheckField(index); FAILED(hr))
        return hr;
    field = fields_[static_cast<std::size_t>(index)];
    return S_OK;
}

HRESULT ADORecordset::get_Value(LONG index, VARIANT& value) const {
    if (const HRESULT hr = CheckField(index); FAILED(hr))
        return hr;
    if (atEnd_)
        return connection_->Fail(MakeAdoHresult(adErrNoCurrentRecord), 0, u"the recordset is at its end");
    // The value is read from the statement's current row on each call, and the type fixed at Open,
    // not the row's own storage class, steers the conversion.
    value = FieldValue(fields_[static_cast<std::size_t>(index)].Type, ReadStoredValue(statement_.get(), index));
    return S_OK;
}

}  // namespace osl
