// The record list of a dataset.
#include "ze_record.h"

// A typed front for Ze_ObjList: it passes records to the base list, with Ze_Record's shared
// handler set at construction, and casts what comes back. Reading goes through GetItem, changing
// through GetSafeItem, and InsertColumn uses both in that order.
Ze_RecList::Ze_RecList() : Ze_ObjList(&Ze_Record::_ZeRecordHandler, 0) {}

Ze_RecList::Ze_RecList(const Ze_RecList& other) = default;

Ze_RecList& Ze_RecList::operator=(const Ze_RecList& other) {
    AssignList(other);
    return *this;
}

Ze_RecList::~Ze_RecList() = default;

// A null source leaves this list as it is and gives 0, whereas Ze_Record::Assign clears its record
// on null.
int Ze_RecList::Assign(const Ze_RecList* other) {
    return other == nullptr ? 0 : AssignList(*other);
}

int Ze_RecList::Append(const Ze_RecList* other) {
    return other == nullptr ? 0 : AppendList(*other);
}

int Ze_RecList::Set(int i, const Ze_Record* record) {
    return Ze_ObjList::Set(i, record, 0);
}

int Ze_RecList::SetLink(int i, const Ze_Record* record) {
    return Ze_ObjList::SetLink(i, const_cast<Ze_Record*>(record), 0);
}

int Ze_RecList::Add(const Ze_Record* record) {
    return Ze_ObjList::Insert(Count(), record);
}

int Ze_RecList::AddLink(const Ze_Record* record) {
    return Ze_ObjList::InsertLink(Count(), const_cast<Ze_Record*>(record));
}

int Ze_RecList::Insert(int i, const Ze_Record* record) {
    return Ze_ObjList::Insert(i, record);
}

int Ze_RecList::InsertLink(int i, const Ze_Record* record) {
    return Ze_ObjList::InsertLink(i, const_cast<Ze_Record*>(record));
}

// Records with i cells or fewer are passed over before a writable record is asked for. With i = 2,
// a record of 2 cells stays as it is, and one of 3 cells gets a null entry at 2, its old cell 2
// moving to 3.
void Ze_RecList::InsertColumn(int i) {
    if (i < 0)
        return;
    for (int r = 0; r < Count(); ++r) {
        const Ze_Record* record = GetItem(r);
        if (record == nullptr || record->Count() <= i)
            continue;
        Ze_Record* writable = GetSafeItem(r);
        if (writable != nullptr)
            writable->InsertLink(i, nullptr);
    }
}

const Ze_Record* Ze_RecList::GetItem(int i) const {
    return static_cast<const Ze_Record*>(Ze_ObjList::GetItem(i));
}

// Gives the shared null record for a missing one, so callers can read without a null test.
const Ze_Record& Ze_RecList::GetItemNN(int i) const {
    const Ze_Record* record = GetItem(i);
    return record != nullptr ? *record : Ze_Record::_ZeNullRecord;
}

Ze_Record* Ze_RecList::GetSafeItem(int i) {
    return static_cast<Ze_Record*>(Ze_ObjList::GetSafeItem(i, 0));
}
