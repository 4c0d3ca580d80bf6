// Ze_ScriptFunc construction and copying, and the sorted function list.
#include <new>

#include "script_engine.h"
#include "ze_text.h"

// Builds, copies and destroys script functions, and keeps them in a list searched by name. The
// list base is handed this one shared handler, whose overrides construct, destroy, copy and
// compare elements held as raw memory by forwarding to the function's own static helpers and Set.
// Lookup is a binary search, so it depends on the elements staying in the order that the handler's
// comparison defines.
Ze_ScriptFuncHandler Ze_ScriptFunc::_ZeScriptFuncHandler;

Ze_ScriptFunc::Ze_ScriptFunc(Ze_Script* script) : m_scope(script, script) {}

Ze_ScriptFunc::Ze_ScriptFunc(Ze_Script* script, const Ze_WString& name) : m_name(name), m_scope(script, script) {}

Ze_ScriptFunc::Ze_ScriptFunc(const Ze_ScriptFunc& other) {
    Set(other);
}

// Unlike Set, this leaves m_scope alone: the target takes the name, parameters and statements but
// stays bound to its own script and parent context.
Ze_ScriptFunc& Ze_ScriptFunc::operator=(const Ze_ScriptFunc& other) {
    if (&other != this) {
        m_name = other.m_name;
        m_params = other.m_params;
        m_statements = other.m_statements;
    }
    return *this;
}

Ze_ScriptFunc::~Ze_ScriptFunc() {
    Clear();
}

void Ze_ScriptFunc::Set(const Ze_ScriptFunc& other) {
    if (&other == this)
        return;
    m_scope.SetParentCtx(other.m_scope.GetParentCtx());
    m_scope.SetScript(other.m_scope.GetScript());
    m_name = other.m_name;
    m_params = other.m_params;
    m_statements = other.m_statements;
}

// m_scope is not reset, so a cleared function keeps its script and parent context.
void Ze_ScriptFunc::Clear() {
    m_params.Clear();
    m_statements.Clear();
    m_name.Empty();
}

void Ze_ScriptFunc::InitWithMemory(Ze_ScriptFunc* p) {
    if (p != nullptr)
        new (p) Ze_ScriptFunc(nullptr);
}

// Runs the destructor only; the memory itself stays with the caller, matching the placement new in
// InitWithMemory.
void Ze_ScriptFunc::FreeWithMemory(Ze_ScriptFunc* p) {
    if (p != nullptr)
        p->~Ze_ScriptFunc();
}

Ze_ScriptFuncHandler::Ze_ScriptFuncHandler() : Ze_ListObjHandler("Ze_ScriptFunc", sizeof(Ze_ScriptFunc), 32) {}

void* Ze_ScriptFuncHandler::_InitItem(void* memory) {
    Ze_ScriptFunc::InitWithMemory(static_cast<Ze_ScriptFunc*>(memory));
    return memory;
}

void Ze_ScriptFuncHandler::_FreeItem(void* element) {
    Ze_ScriptFunc::FreeWithMemory(static_cast<Ze_ScriptFunc*>(element));
}

void Ze_ScriptFuncHandler::_AssignItem(void* dst, const void* src) {
    if (dst != nullptr && src != nullptr)
        static_cast<Ze_ScriptFunc*>(dst)->Set(*static_cast<const Ze_ScriptFunc*>(src));
}

// The key is a whole function, not a bare name. Null sorts before any function, and two nulls are
// equal.
int Ze_ScriptFuncHandler::_CompareItem(const void* element, const void* key) {
    if (element == nullptr || key == nullptr)
        return element == key ? 0 : (element == nullptr ? -1 : 1);
    return ze_stricmpW(static_cast<const Ze_ScriptFunc*>(element)->GetName(),
                       static_cast<const Ze_ScriptFunc*>(key)->GetName());
}

// ---- Ze_ScriptFuncList

Ze_ScriptFuncList::Ze_ScriptFuncList() noexcept : Ze_ObjList(&Ze_ScriptFunc::_ZeScriptFuncHandler, 1) {}
Ze_ScriptFuncList::Ze_ScriptFuncList(const Ze_ScriptFuncList& other) noexcept : Ze_ObjList(other) {}
Ze_ScriptFuncList& Ze_ScriptFuncList::operator=(const Ze_ScriptFuncList& other) {
    Ze_ObjList::operator=(other);
    return *this;
}
Ze_ScriptFuncList::~Ze_ScriptFuncList() = default;

// A name already present is neither replaced nor duplicated: the caller gets the existing index,
// and func is left out of the list.
int Ze_ScriptFuncList::Add(Ze_ScriptFunc& func) {
    if (int i = FindId(func.GetName()); i >= 0)
        return i;
    return Ze_ObjList::Add(&func);
}

int Ze_ScriptFuncList::FindId(const char16_t* name) const {
    int lo = 0, hi = Count() - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const Ze_ScriptFunc* f = GetItem(mid);
        // A null element counts as smaller than any name, as in _CompareItem, so the search moves
        // right. With 5 elements, mid is 2 first; a greater name sets lo to 3, and mid becomes 3.
        const int c = f == nullptr ? -1 : ze_stricmpW(f->GetName(), name);
        if (c == 0)
            return mid;
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

Ze_ScriptFunc* Ze_ScriptFuncList::GetFunc(const char16_t* name) {
    const int i = FindId(name);
    return i >= 0 ? GetSafeItem(i) : nullptr;
}

const Ze_ScriptFunc& Ze_ScriptFuncList::operator[](int i) const {
    static const Ze_ScriptFunc empty(nullptr);
    const Ze_ScriptFunc* f = GetItem(i);
    return f != nullptr ? *f : empty;
}
