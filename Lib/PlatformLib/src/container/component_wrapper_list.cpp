// A context's component wrappers in creation order, with the look-ups by
// id (through an index), window and component (through caches of earlier
// answers), the order by control id and the start events.
#include <algorithm>
#include <new>

#include "ze_component_codes.h"
#include "ze_componentwrapper.h"

namespace {
// The key of an id in the index: ids compare with their ASCII letters
// folded, up to the first null unit.
std::u16string IdKey(const Ze_WString& id) {
    std::u16string key;
    for (const char16_t* p = id; p != nullptr && *p != 0; ++p)
        key.push_back(*p >= u'A' && *p <= u'Z' ? static_cast<char16_t>(*p - u'A' + u'a') : *p);
    return key;
}
}  // namespace

Ze_ComponentWrapperList::~Ze_ComponentWrapperList() = default;

int Ze_ComponentWrapperList::Add(std::unique_ptr<Ze_ComponentWrapper> wrapper) {
    const Ze_WString id = wrapper->GetID();
    m_items.push_back(std::move(wrapper));
    if (!m_idIndexStale)
        m_firstById.emplace(IdKey(id), Count() - 1);
    return Count() - 1;
}

int Ze_ComponentWrapperList::Delete(int index) {
    if (index < 0 || index >= Count())
        return -1;
    // Out of the list first, so that a component whose end looks the list
    // up does not find itself.
    std::unique_ptr<Ze_ComponentWrapper> going = Take(index);
    return 0;
}

std::unique_ptr<Ze_ComponentWrapper> Ze_ComponentWrapperList::Take(int index) {
    if (index < 0 || index >= Count())
        return nullptr;
    const bool last = index == Count() - 1;
    const std::u16string key = IdKey(m_items[static_cast<std::size_t>(index)]->GetID());
    std::unique_ptr<Ze_ComponentWrapper> taken = std::move(m_items[static_cast<std::size_t>(index)]);
    m_items.erase(m_items.begin() + index);
    if (!last) {
        m_idIndexStale = true;
        ForgetPlaces();
    } else if (!m_idIndexStale) {
        const auto found = m_firstById.find(key);
        if (found != m_firstById.end() && found->second == index)
            m_firstById.erase(found);
    }
    return taken;
}

void Ze_ComponentWrapperList::Clear() {
    std::vector<std::unique_ptr<Ze_ComponentWrapper>> going;
    going.swap(m_items);
    m_firstById.clear();
    m_idIndexStale = false;
    ForgetPlaces();
}

void Ze_ComponentWrapperList::ForgetPlaces() const {
    m_byWindow.clear();
    m_byObject.clear();
}

Ze_ComponentWrapper* Ze_ComponentWrapperList::GetItem(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return m_items[static_cast<std::size_t>(index)].get();
}

void Ze_ComponentWrapperList::RebuildIdIndex() const {
    m_firstById.clear();
    for (int i = 0; i < Count(); ++i)
        m_firstById.emplace(IdKey(m_items[static_cast<std::size_t>(i)]->GetID()), i);
    m_idIndexStale = false;
}

int Ze_ComponentWrapperList::FindComponent(const Ze_WString& id) const {
    if (m_idIndexStale)
        RebuildIdIndex();
    const auto found = m_firstById.find(IdKey(id));
    return found != m_firstById.end() ? found->second : -1;
}

// Two live wrappers never share a window or a component other than none, so
// a cached answer that still holds is the first one; none (null) is searched
// for each time, as many wrappers may have it. While the cache knows fewer
// than half as many answers as there are wrappers, a look-up first learns
// every wrapper's, so that asking for each component once costs one pass
// over the list in all.
template <class Key, class KeyOf>
int Ze_ComponentWrapperList::FindCached(std::unordered_map<Key, int>& cache, Key key, KeyOf keyOf) const {
    if (key != nullptr) {
        try {
            if (cache.size() * 2 < m_items.size()) {
                for (int i = 0; i < Count(); ++i)
                    if (const Key found = keyOf(*m_items[static_cast<std::size_t>(i)]); found != nullptr)
                        cache.emplace(found, i);  // the first wrapper with it
            }
        } catch (const std::bad_alloc&) {
            cache.clear();  // the answers are only not kept
        }
        const auto cached = cache.find(key);
        if (cached != cache.end() && cached->second < Count() &&
            keyOf(*m_items[static_cast<std::size_t>(cached->second)]) == key)
            return cached->second;
    }
    for (int i = 0; i < Count(); ++i) {
        if (keyOf(*m_items[static_cast<std::size_t>(i)]) != key)
            continue;
        if (key != nullptr) {
            try {
                cache[key] = i;
            } catch (const std::bad_alloc&) {
                cache.clear();
            }
        }
        return i;
    }
    return ze_ErrNotComponent;
}

int Ze_ComponentWrapperList::FindComponent(const void* window) const {
    return FindCached(m_byWindow, window, [](const Ze_ComponentWrapper& w) { return w.GetHandle(); });
}

int Ze_ComponentWrapperList::FindComponent(const Ze_VarObjectBase* object) const {
    return FindCached(m_byObject, object, [](const Ze_ComponentWrapper& w) {
        return static_cast<const Ze_VarObjectBase*>(w.GetComponent());
    });
}

Ze_Result Ze_ComponentWrapperList::Sort(int ascending) {
    std::stable_sort(m_items.begin(), m_items.end(), [ascending](const auto& a, const auto& b) {
        return ascending == 1 ? a->GetControlId() < b->GetControlId() : a->GetControlId() > b->GetControlId();
    });
    m_idIndexStale = true;
    ForgetPlaces();
    return {};
}

Ze_Result Ze_ComponentWrapperList::FireReservedEvent() {
    for (int i = 0; i < Count(); ++i)
        (void)m_items[static_cast<std::size_t>(i)]->FireReservedEvent();
    return {};
}

const Ze_ComponentWrapper& Ze_ComponentWrapperList::operator[](int index) const {
    static const Ze_ComponentWrapper empty;
    const Ze_ComponentWrapper* wrapper = GetItem(index);
    return wrapper != nullptr ? *wrapper : empty;
}
