// Messages, their element handler and the message list.
#include <new>

#include "messages/code_compare.h"
#include "ze_result.h"

namespace {
constexpr int kMessagesPerChunk = 64;
}

// One handler serves every message list, whose constructor passes its address to the base class.
Ze_MessageHandler Ze_Message::_ZeMessageHandler;

// ---- Ze_MessageHandler

Ze_MessageHandler::Ze_MessageHandler()
    : Ze_ListObjHandler("Ze_Message", static_cast<int>(sizeof(Ze_Message)), kMessagesPerChunk) {}

void* Ze_MessageHandler::_InitItem(void* memory) {
    return new (memory) Ze_Message();
}

void Ze_MessageHandler::_FreeItem(void* element) {
    Ze_Message::FreeWithMemory(static_cast<Ze_Message*>(element));
}

void Ze_MessageHandler::_AssignItem(void* dst, const void* src) {
    static_cast<Ze_Message*>(dst)->Set(*static_cast<const Ze_Message*>(src));
}

// Only the codes count, so messages with equal codes and different arguments compare as equal.
// Codes 3 and 7 give -4.
int Ze_MessageHandler::_CompareItem(const void* element, const void* key) {
    return ze_messages::CompareCodes(static_cast<const Ze_Message*>(element)->code,
                                     static_cast<const Ze_Message*>(key)->code);
}

// ---- Ze_Message

Ze_Message::Ze_Message() noexcept = default;
Ze_Message::Ze_Message(const Ze_Message& other) = default;
Ze_Message& Ze_Message::operator=(const Ze_Message& other) = default;

Ze_Message::~Ze_Message() {
    Clear();
}

void Ze_Message::Clear() {
    code = 0;
    args.Clear();
}

// The code is replaced, but the arguments of m are added behind those already present, so the
// target must be empty to become an exact copy.
void Ze_Message::Set(const Ze_Message& m) {
    code = m.code;
    // Appending a message to itself would double its arguments.
    if (&m != this)
        args.Append(&m.args);
}

// p must point to raw memory and must not be null, as it is not tested here.
void Ze_Message::InitWithMemory(Ze_Message* p) {
    new (p) Ze_Message();
}

// Accepts null. The destructor runs but the memory stays with its owner, so p must not be used as
// a message until it is constructed again.
void Ze_Message::FreeWithMemory(Ze_Message* p) {
    if (p == nullptr)
        return;
    p->Clear();
    p->~Ze_Message();
}

// ---- Ze_MessageList

Ze_MessageList::Ze_MessageList() : Ze_ObjList(&Ze_Message::_ZeMessageHandler, 0) {}

// The default constructor runs first to give the base class its handler, which it needs before
// elements can be appended.
Ze_MessageList::Ze_MessageList(const Ze_MessageList& other) : Ze_MessageList() {
    Append(&other);
}

Ze_MessageList& Ze_MessageList::operator=(const Ze_MessageList& other) {
    AssignList(other);
    return *this;
}

Ze_MessageList::~Ze_MessageList() = default;

// A null message adds nothing and returns -1.
int Ze_MessageList::Add(const Ze_Message* m) {
    if (m == nullptr)
        return -1;
    return Ze_ObjList::Add(m);
}

const Ze_Message* Ze_MessageList::GetItem(int i) const {
    return static_cast<const Ze_Message*>(Ze_ObjList::GetItem(i));
}

Ze_Message* Ze_MessageList::GetSafeItem(int i) {
    // An index outside the list gives null here and does not reach the base class.
    if (i < 0 || i >= Count())
        return nullptr;
    return static_cast<Ze_Message*>(Ze_ObjList::GetSafeItem(i, 0));
}

// A null list changes nothing; the list itself is returned so that calls can be chained.
Ze_MessageList* Ze_MessageList::Append(const Ze_MessageList* other) {
    if (other != nullptr)
        AppendList(*other);
    return this;
}

void Ze_MessageList::InitWithMemory(Ze_MessageList* p) {
    new (p) Ze_MessageList();
}

// The counterpart of InitWithMemory: it destroys the list in place and does not release the memory
// p points to.
void Ze_MessageList::FreeWithMemory(Ze_MessageList* p) {
    if (p == nullptr)
        return;
    p->Clear();
    p->~Ze_MessageList();
}
