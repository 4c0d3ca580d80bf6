// The operation record, its handler and its list.
#include <new>

#include "ze_exprobjinfo.h"
#include "ze_exprop.h"

// Lists built by the default constructor hold this handler's address. GCC constructs objects with
// an init_priority before file-scope objects that have none, so such lists find it ready.
__attribute__((init_priority(200))) Ze_ExprOpHandler Ze_ExprOpList::_ZeExprOpHandler;

Ze_ExprOp::Ze_ExprOp() noexcept = default;

Ze_ExprOp::Ze_ExprOp(const Ze_ExprOp& other) {
    Set(other);
}

Ze_ExprOp& Ze_ExprOp::operator=(const Ze_ExprOp& other) {
    Set(other);
    return *this;
}

Ze_ExprOp::~Ze_ExprOp() {
    text.Empty();
    DropCache();
}

// The cache, its held flag and skip are left as the target has them, so a copy-constructed record
// starts without a cache. The number is copied only for the two numeric opcodes.
void Ze_ExprOp::Set(const Ze_ExprOp& other) {
    if (this == &other)
        return;
    opcode = other.opcode;
    count = other.count;
    text = other.text;
    if (other.opcode == ZE_EXPR_INTEGER)
        number.integer = other.number.integer;
    else if (other.opcode == ZE_EXPR_DECIMAL)
        number.decimal = other.number.decimal;
}

Ze_ExprObjInfo* Ze_ExprOp::GetCache() {
    // Must be read before TakeUpCache, which sets the flag. Only a cache not yet held is retired;
    // a held one comes back with its contents.
    const bool held = m_cacheHeld;
    Ze_ExprObjInfo* cache = TakeUpCache();
    if (!held)
        cache->Retire();
    return cache;
}

Ze_ExprObjInfo* Ze_ExprOp::TakeUpCache() {
    if (m_cache == nullptr)
        m_cache = std::make_unique<Ze_ExprObjInfo>();
    m_cacheHeld = true;
    return m_cache.get();
}

// Clears the contents but keeps the object, so the next TakeUpCache need not allocate.
void Ze_ExprOp::DropCache() {
    if (m_cacheHeld) {
        m_cache->Clear();
        m_cacheHeld = false;
    }
    skip = 0;
}

void Ze_ExprOp::SetCacheAside() {
    if (m_cacheHeld) {
        m_cache->SetAside();
        m_cacheHeld = false;
    }
    skip = 0;
}

void Ze_ExprOp::InitWithMemory(Ze_ExprOp* p) {
    if (p != nullptr)
        new (p) Ze_ExprOp();
}

void Ze_ExprOp::FreeWithMemory(Ze_ExprOp* p) {
    if (p != nullptr)
        p->~Ze_ExprOp();
}

Ze_ExprOpHandler::Ze_ExprOpHandler() : Ze_ListObjHandler("Ze_ExprOp", sizeof(Ze_ExprOp), 256) {}

void* Ze_ExprOpHandler::_InitItem(void* memory) {
    Ze_ExprOp::InitWithMemory(static_cast<Ze_ExprOp*>(memory));
    return memory;
}

void Ze_ExprOpHandler::_FreeItem(void* element) {
    Ze_ExprOp::FreeWithMemory(static_cast<Ze_ExprOp*>(element));
}

void Ze_ExprOpHandler::_AssignItem(void* dst, const void* src) {
    if (dst != nullptr && src != nullptr)
        static_cast<Ze_ExprOp*>(dst)->Set(*static_cast<const Ze_ExprOp*>(src));
}

// Tests identity, not content or order: two records with equal fields at different addresses give
// -1 whichever comes first.
int Ze_ExprOpHandler::_CompareItem(const void* element, const void* key) {
    if (element == key)
        return 0;
    return key == nullptr ? 1 : -1;
}

Ze_ExprOpList::Ze_ExprOpList() noexcept : Ze_ObjList(&_ZeExprOpHandler, 0) {}

Ze_ExprOpList::Ze_ExprOpList(const Ze_ExprOpList& other) noexcept : Ze_ObjList(other) {}

Ze_ExprOpList& Ze_ExprOpList::operator=(const Ze_ExprOpList& other) {
    AssignList(other);
    return *this;
}

Ze_ExprOpList::~Ze_ExprOpList() = default;

const Ze_ExprOp& Ze_ExprOpList::operator[](int i) const {
    // Stands in when GetItem finds nothing, so callers can read an opcode without a null check.
    static const Ze_ExprOp empty;
    const Ze_ExprOp* op = GetItem(i);
    return op != nullptr ? *op : empty;
}
