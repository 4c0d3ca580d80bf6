// Log records, their element handler and the record list.
#include <new>

#include "ze_codepage.h"
#include "ze_logmsg.h"
#include "ze_text.h"

namespace {

constexpr int kRecordsPerChunk = 128;
// Clear copies from this record, and GetItemNN hands out a reference to it for an index without a
// record.
const Ze_LogMsg kEmptyRecord;

using ColumnMember = Ze_WString Ze_LogMsg::*;
// Entry n - 1 belongs to column n, so the order here must follow the column numbers.
constexpr ColumnMember kColumnMembers[Ze_LogMsg::kColumns] = {
    &Ze_LogMsg::column1,  &Ze_LogMsg::column2,  &Ze_LogMsg::column3,  &Ze_LogMsg::column4, &Ze_LogMsg::column5,
    &Ze_LogMsg::column6,  &Ze_LogMsg::column7,  &Ze_LogMsg::column8,  &Ze_LogMsg::column9, &Ze_LogMsg::column10,
    &Ze_LogMsg::column11, &Ze_LogMsg::column12, &Ze_LogMsg::column13,
};

// Columns compared with regard to case by the handler.
bool ComparedWithCase(int column) {
    return column == 1 || column == 2 || column == 6 || column == 7 || column == 9 || column == 11;
}

}  // namespace

Ze_LogMsgHandler Ze_LogMsgList::_ZeLogMsgHandler;

// ---- record

void Ze_LogMsg::Clear() {
    *this = kEmptyRecord;
}

Ze_WString& Ze_LogMsg::Column(int n) {
    // Numbers out of range are clamped: 0 selects the first column and 99 the last.
    return this->*kColumnMembers[n < 1 ? 0 : n > kColumns ? kColumns - 1 : n - 1];
}

const Ze_WString& Ze_LogMsg::Column(int n) const {
    return this->*kColumnMembers[n < 1 ? 0 : n > kColumns ? kColumns - 1 : n - 1];
}

// p must be raw memory; a record already living there would be overwritten without its destructor
// running.
void Ze_LogMsg::InitWithMemory(Ze_LogMsg* p) {
    if (p != nullptr)
        new (p) Ze_LogMsg();
}

// Ends the record's life but leaves the memory itself to its owner.
void Ze_LogMsg::FreeWithMemory(Ze_LogMsg* p) {
    if (p != nullptr)
        p->~Ze_LogMsg();
}

// ---- handler

Ze_LogMsgHandler::Ze_LogMsgHandler()
    : Ze_ListObjHandler("Ze_LogMsg", static_cast<int>(sizeof(Ze_LogMsg)), kRecordsPerChunk) {}

void* Ze_LogMsgHandler::_InitItem(void* memory) {
    return new (memory) Ze_LogMsg();
}

void Ze_LogMsgHandler::_FreeItem(void* element) {
    Ze_LogMsg::FreeWithMemory(static_cast<Ze_LogMsg*>(element));
}

// dst must already hold a constructed record, since this assigns and does not construct.
void Ze_LogMsgHandler::_AssignItem(void* dst, const void* src) {
    static_cast<Ze_LogMsg*>(dst)->Assign(*static_cast<const Ze_LogMsg*>(src));
}

// Gives 0 for equal and 1 for different, without telling which is smaller, so it serves searching
// but not sorting. The loop ends before kColumns, which leaves the last column out.
int Ze_LogMsgHandler::_CompareItem(const void* element, const void* key) {
    const auto& a = *static_cast<const Ze_LogMsg*>(element);
    const auto& b = *static_cast<const Ze_LogMsg*>(key);
    for (int c = 1; c < Ze_LogMsg::kColumns; ++c) {
        const int order =
            ComparedWithCase(c) ? ze_strcmpW(a.Column(c), b.Column(c)) : ze_stricmpW(a.Column(c), b.Column(c));
        if (order != 0)
            return 1;
    }
    return 0;
}

// ---- list

Ze_LogMsgList::Ze_LogMsgList(unsigned int codePage)
    : Ze_ObjList(&_ZeLogMsgHandler, 0), m_codePage(codePage != 0 ? codePage : ZeGetLocaleCP()) {}

Ze_LogMsgList& Ze_LogMsgList::operator=(const Ze_LogMsgList& other) {
    if (&other != this) {
        AssignList(other);
        m_state = other.m_state;
        m_codePage = other.m_codePage;
    }
    return *this;
}

// The code page is kept, so Load can clear the list and still look up messages for the same page.
void Ze_LogMsgList::Clear() {
    Ze_ObjList::Clear();
    m_state = 0;
}

// Returns the new total rather than the number added, and 0 for a null list. The other list's
// state and code page are not taken over.
int Ze_LogMsgList::Append(const Ze_LogMsgList* other) {
    if (other == nullptr)
        return 0;
    AppendList(*other);
    return Count();
}

const Ze_LogMsg* Ze_LogMsgList::GetItems(int index) const {
    return static_cast<const Ze_LogMsg*>(Ze_ObjList::GetItem(index));
}

// Does not return null, so PairRecords can read fields without a check.
const Ze_LogMsg& Ze_LogMsgList::GetItemNN(int index) const {
    const Ze_LogMsg* record = GetItems(index);
    return record != nullptr ? *record : kEmptyRecord;
}

Ze_LogMsg* Ze_LogMsgList::GetSafeItems(int index) {
    // The range is tested here so that the base class is asked only for a record that exists.
    if (index < 0 || index >= Count())
        return nullptr;
    return static_cast<Ze_LogMsg*>(Ze_ObjList::GetSafeItem(index, 0));
}

int Ze_LogMsgList::Save(Ze_Buffer&, int) const {
    return 0;
}
