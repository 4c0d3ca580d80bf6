// Ze_HttpSetList and its element handler: exchanges kept in a pool and
// found by connection identity, URL or ID.
#include <new>

#include "ze_codepage.h"
#include "ze_httpsetlist.h"
#include "ze_text.h"

namespace {

// Stores exchanges in a pooled object list and looks them up by linear search. The handler builds,
// destroys and copies the exchanges in place, copying through Ze_HttpSet::Set, which resets the
// target's connection instead of sharing the source's. FindItem matches connection identity and
// state, FindUrl the request's URL and FindID the ID; each returns an index or -1. The base proxy
// handler at the end offers no proxy.
constexpr int kSetsPerChunk = 128;
constexpr unsigned int kClosedState = 9;

}  // namespace

Ze_HttpSetHandler Ze_HttpSetList::_ZeHttpSetHandler;

Ze_HttpSetHandler::Ze_HttpSetHandler()
    : Ze_ListObjHandler("Ze_HttpSet", static_cast<int>(sizeof(Ze_HttpSet)), kSetsPerChunk) {}

void* Ze_HttpSetHandler::_InitItem(void* memory) {
    return new (memory) Ze_HttpSet(0);
}

void Ze_HttpSetHandler::_FreeItem(void* element) {
    static_cast<Ze_HttpSet*>(element)->~Ze_HttpSet();
}

void Ze_HttpSetHandler::_AssignItem(void* dst, const void* src) {
    static_cast<Ze_HttpSet*>(dst)->Set(*static_cast<const Ze_HttpSet*>(src));
}

// Exchanges are ordered by ID alone, so two with equal IDs compare as equal whatever else they
// hold.
int Ze_HttpSetHandler::_CompareItem(const void* element, const void* key) {
    return ze_strcmpW(static_cast<const Ze_HttpSet*>(element)->GetID(), static_cast<const Ze_HttpSet*>(key)->GetID());
}

Ze_HttpSetList::Ze_HttpSetList() : Ze_ObjList(&_ZeHttpSetHandler) {}

unsigned int Ze_HttpSetList::SetDefCharSet(const Ze_WString& name) {
    m_defCharSet = name;
    m_activeCodePage = ze_activecodepage(ze_findcodepageW(name));
    return m_activeCodePage;
}

// Searches from the end, so the latest entry wins among equal identities. A state matches when it
// shares a bit with the mask: state 3 matches mask 1, state 0 matches nothing. State 9 would also
// match mask 1, so it is excluded by name.
int Ze_HttpSetList::FindItem(unsigned int address, unsigned short port, unsigned short word, unsigned int mask) const {
    for (int i = Count() - 1; i >= 0; --i) {
        const Ze_HttpSet* set = GetItem(i);
        const unsigned int state = set->GetIdentityState();
        if (state != kClosedState && (state & mask) != 0 && set->GetIdentityAddress() == address &&
            set->GetIdentityPort() == port && set->GetIdentityWord() == word)
            return i;
    }
    return -1;
}

int Ze_HttpSetList::FindUrl(const char16_t* url) const {
    for (int i = 0; i < Count(); ++i) {
        // Works on a copy, so rebuilding the URL text does not alter the stored exchange.
        Ze_HttpSend request = GetItem(i)->Request();
        if (ze_stricmpW(request.GetUrlStr(1), url) == 0)
            return i;
    }
    return -1;
}

int Ze_HttpSetList::FindID(const char16_t* id) const {
    for (int i = 0; i < Count(); ++i) {
        if (ze_stricmpW(GetItem(i)->GetID(), id) == 0)
            return i;
    }
    return -1;
}

const Ze_HttpSet* Ze_HttpSetList::GetItem(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return static_cast<const Ze_HttpSet*>(Ze_ObjList::GetItem(index));
}

Ze_HttpSet* Ze_HttpSetList::GetSafeItem(int index) {
    if (index < 0 || index >= Count())
        return nullptr;
    return static_cast<Ze_HttpSet*>(Ze_ObjList::GetSafeItem(index, 0));
}

// ---- Ze_ProxyHandler

int Ze_ProxyHandler::GetProxyInfo(const Ze_WString& url, Ze_WString& out) {
    (void)url;
    (void)out;
    // 0 tells the caller that out was not filled.
    return 0;
}

void Ze_ProxyHandler::FailProxy() {
    m_useProxy = 0;
    m_state = 0;
}
