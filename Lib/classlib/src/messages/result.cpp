// Ze_Result: the code, the shared message list and the error searches.
#include <new>

#include "ze_result.h"

namespace {

// Keeps a result's code together with a reference-counted message list that several results can
// share. The lists live in one pool, and a result takes a slot only when it needs a list; the last
// holder to let go gives the slot back. Adding a message also sets the result's code. The error
// searches read only the list, so they can differ from that code.
constexpr int kListsPerChunk = 32;

// The message lists of all results; a slot's count is the number of results
// holding the list.
Ze_ObjBufPool g_resultPool("Ze_Result", static_cast<int>(sizeof(Ze_MessageList)), kListsPerChunk);

// The count sits in the pool slot around the list, so the list must be non-null and come from
// g_resultPool.
Ze_ObjBufData* SlotOf(Ze_MessageList* list) noexcept {
    return Ze_ObjBufData::FromObject(list);
}

}  // namespace

Ze_Result::Ze_Result(const Ze_Result& other) noexcept : m_code(other.m_code), m_messages(other.m_messages) {
    if (m_messages != nullptr)
        SlotOf(m_messages)->AddRef(&g_resultPool);
}

void Ze_Result::ReleaseList() noexcept {
    Ze_MessageList* list = m_messages;
    m_messages = nullptr;
    if (list == nullptr)
        return;
    Ze_ObjBufData* slot = SlotOf(list);
    if (slot->Release(&g_resultPool) < 1) {
        // The list must be finished with before its slot returns to the pool, which may hand it
        // out again.
        Ze_MessageList::FreeWithMemory(list);
        g_resultPool.Free(slot);
    }
}

// Returns null only when the pool has no slot. No AddRef follows, so the count Alloc leaves must
// stand for this holder.
Ze_MessageList* Ze_Result::SafeList() {
    if (m_messages != nullptr)
        return m_messages;
    Ze_ObjBufData* slot = g_resultPool.Alloc();
    if (slot == nullptr)
        return nullptr;
    m_messages = new (slot->object()) Ze_MessageList();
    return m_messages;
}

void Ze_Result::Clear() {
    ReleaseList();
    m_code = 0;
}

// Merges instead of replacing: 2 messages assigned from a different list of 3 give 5. A result
// without a list shares the other's, and two results already on one list add nothing, which would
// double it. If other has no list, the messages here stay and only the code changes.
Ze_Result& Ze_Result::operator=(const Ze_Result& other) {
    if (this == &other)
        return *this;
    if (other.m_messages != nullptr) {
        if (m_messages == nullptr) {
            SlotOf(other.m_messages)->AddRef(&g_resultPool);
            m_messages = other.m_messages;
        } else if (m_messages != other.m_messages) {
            m_messages->Append(other.m_messages);
        }
    }
    m_code = other.m_code;
    return *this;
}

// Replaces the messages, unlike assignment. The new list is held before the old one is released,
// so a list shared by both goes from 2 holders to 3 and back to 2.
Ze_Result& Ze_Result::Set(const Ze_Result& other) {
    if (this == &other)
        return *this;
    if (other.m_messages != nullptr)
        SlotOf(other.m_messages)->AddRef(&g_resultPool);
    ReleaseList();
    m_messages = other.m_messages;
    m_code = other.m_code;
    return *this;
}

int Ze_Result::Count() const noexcept {
    return m_messages != nullptr ? m_messages->Count() : 0;
}

Ze_Result& Ze_Result::AddMsgv(int code, const Ze_WString* arguments, int count) {
    // The code is kept even when no list can be had for the message.
    m_code = code;
    Ze_MessageList* list = SafeList();
    if (list == nullptr)
        return *this;
    // The message is appended with its code and then given its arguments in
    // place, which spares building and copying a temporary argument list.
    Ze_Message head;
    head.code = code;
    Ze_Message* added = list->GetSafeItem(list->Add(&head));
    if (added == nullptr)
        return *this;
    for (int i = 0; i < count; ++i)
        added->args.Add(arguments[i]);
    return *this;
}

void Ze_Result::MarkStart() {
    // Without a list no mark is needed, since StartIndex then gives 0.
    if (m_messages != nullptr)
        AddMsgv(ze_ResultStartMark, nullptr, 0);
}

const Ze_Message* Ze_Result::GetMessageW(int i) const {
    return m_messages != nullptr ? m_messages->GetItem(i) : nullptr;
}

Ze_Message* Ze_Result::GetSafeMessage(int i) {
    return m_messages != nullptr ? m_messages->GetSafeItem(i) : nullptr;
}

// ---- error searches

namespace {

bool IsError(const Ze_Message* m) noexcept {
    return m != nullptr && m->code < 0;
}

// 0 can stand for no error because errors are the negative codes.
int CodeOf(const Ze_Message* m) noexcept {
    return m != nullptr ? m->code : 0;
}

}  // namespace

const Ze_Message* Ze_Result::GetLastErrorMsg() const {
    for (int i = Count() - 1; i >= 0; --i)
        if (IsError(GetMessageW(i)))
            return GetMessageW(i);
    return nullptr;
}

int Ze_Result::StartIndex() const {
    for (int i = Count() - 1; i >= 0; --i) {
        const Ze_Message* m = GetMessageW(i);
        if (m != nullptr && m->code == ze_ResultStartMark)
            return i;
    }
    return 0;
}

// Finds the first error after the latest mark. For codes -5, mark, 3, -7, -9, with a mark that is
// not negative, this gives -7, the first error is -5 and the last is -9.
const Ze_Message* Ze_Result::GetStartErrorMsg() const {
    const int count = Count();
    for (int i = StartIndex(); i < count; ++i)
        if (IsError(GetMessageW(i)))
            return GetMessageW(i);
    return nullptr;
}

const Ze_Message* Ze_Result::GetFirstErrorMsg() const {
    const int count = Count();
    for (int i = 0; i < count; ++i)
        if (IsError(GetMessageW(i)))
            return GetMessageW(i);
    return nullptr;
}

int Ze_Result::GetLastError() const {
    return CodeOf(GetLastErrorMsg());
}
int Ze_Result::GetFirstError() const {
    return CodeOf(GetFirstErrorMsg());
}
int Ze_Result::GetStartError() const {
    return CodeOf(GetStartErrorMsg());
}
