// Registration of a component class's property, method and event tables,
// and the lookups by name and id over them. Tables are small and unsorted:
// a lookup takes the first matching row.
#include "ze_component.h"
#include "ze_text.h"

namespace {
// Folds A to Z alone, so 'T' becomes 't'; other units pass unchanged and are left to the full
// comparison.
char16_t FoldAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Names are compared without regard to case; rows whose first unit
// differs already as ASCII are passed over without the full comparison.
template <class Row>
int IndexOfName(const Row* rows, int count, const char16_t* name) {
    if (rows == nullptr || name == nullptr)
        return -1;
    // An empty name is allowed: its first unit is the terminator, so rows with a non-empty ASCII
    // name are passed over.
    const char16_t first = FoldAscii(name[0]);
    const bool firstIsAscii = first < 0x80;
    for (int i = 0; i < count; ++i) {
        const char16_t* rowName = rows[i].name;
        // A row without a name cannot be found by name but can still be found by id.
        if (rowName == nullptr)
            continue;
        const char16_t rowFirst = FoldAscii(rowName[0]);
        // Looking up "Text" skips a row "value" because 't' differs from 'v'. Both units must be
        // ASCII, since letters beyond it may match in another case that FoldAscii does not know.
        if (firstIsAscii && rowFirst < 0x80 && rowFirst != first)
            continue;
        if (ze_stricmpW(rowName, name) == 0)
            return i;
    }
    return -1;
}

template <class Row>
int IndexOfId(const Row* rows, int count, int id) {
    if (rows == nullptr)
        return -1;
    for (int i = 0; i < count; ++i)
        if (rows[i].id == id)
            return i;
    return -1;
}
}  // namespace

// Keeps the pointers without copying the rows, so the tables must outlive the component. A
// negative count is stored as 0, which makes the lookups find nothing.
void Ze_Component::InitComponentData(const tag_ZE_PROPINFO* props, int propCount, const tag_ZE_DATAINFO* methods,
                                     int methodCount, const tag_ZE_EVENTINFO* events, int eventCount) {
    m_props = props;
    m_propCount = propCount > 0 ? propCount : 0;
    m_methods = methods;
    m_methodCount = methodCount > 0 ? methodCount : 0;
    m_events = events;
    m_eventCount = eventCount > 0 ? eventCount : 0;
    // One slot for each event row, all without a handler. Calling this again wipes earlier
    // assignments, so SetHandlerIndex belongs after it.
    m_handlerIndex.assign(static_cast<std::size_t>(m_eventCount), -1);
}

void Ze_Component::SetHandlerIndex(int eventIndex, int attributeIndex) {
    // Out-of-range rows are ignored, so the -1 of a failed FindEvent can be passed straight in.
    if (eventIndex >= 0 && eventIndex < static_cast<int>(m_handlerIndex.size()))
        m_handlerIndex[static_cast<std::size_t>(eventIndex)] = attributeIndex;
}

// Returns the row's id, not its position; the second argument is unused.
int Ze_Component::FindProperty(const char16_t* name, int) const {
    const int i = IndexOfName(m_props, m_propCount, name);
    return i < 0 ? -1 : m_props[i].id;
}

// An unknown id or a row without a name gives a readable placeholder instead of an empty string.
Ze_WString Ze_Component::FindProperty(int id) const {
    const int i = IndexOfId(m_props, m_propCount, id);
    return i < 0 || m_props[i].name == nullptr ? Ze_WString(u"Unknown Property") : Ze_WString(m_props[i].name);
}

int Ze_Component::FindMethod(const char16_t* name) const {
    const int i = IndexOfName(m_methods, m_methodCount, name);
    return i < 0 ? -1 : m_methods[i].id;
}

int Ze_Component::FindEvent(const char16_t* name) {
    return IndexOfName(m_events, m_eventCount, name);
}

// Both event lookups return the row, unlike those for properties and methods, because FireEvent
// needs the row to reach the handler slot.
int Ze_Component::FindEvent(int id) {
    return IndexOfId(m_events, m_eventCount, id);
}

// Returns the first row whose bindFlag is 1, which SetText uses as an index into m_props. With
// m_useDefaultBind at 0 the table is not consulted.
int Ze_Component::FindBindProperty() const {
    if (m_useDefaultBind == 0 || m_props == nullptr)
        return -1;
    for (int i = 0; i < m_propCount; ++i)
        if (m_props[i].bindFlag == 1)
            return i;
    return -1;
}

int Ze_Component::FindBindProperty(int id) const {
    if (m_useDefaultBind == 0 || m_props == nullptr)
        return -1;
    for (int i = 0; i < m_propCount; ++i)
        if (m_props[i].id == id && m_props[i].bindFlag == 1)
            return i;
    return -1;
}

Ze_WString Ze_Component::GetBindPropertyID() const {
    if (m_useDefaultBind == 0)
        return {};
    const int i = FindBindProperty();
    if (i >= 0)
        return Ze_WString(m_props[i].name);
    // With no flagged property, a component that names both a dataset and a column counts as bound
    // through "Text"; with either one empty the answer is empty.
    if (!m_datasetId.IsEmpty() && !m_bindColumn.IsEmpty())
        return Ze_WString(u"Text");
    return {};
}

// The pointer refers to the registered table's own text, so the caller must not free it.
const char16_t* Ze_Component::GetDefaultProp() {
    const int i = FindBindProperty();
    return i < 0 ? nullptr : m_props[i].name;
}

const tag_ZE_DATAINFO* Ze_Component::ActionInfo(int&) const {
    return nullptr;
}

const tag_ZE_EVENTINFO* Ze_Component::EventInfo(int&) const {
    return nullptr;
}

const tag_ZE_PROPINFO* Ze_Component::PropertyInfo(int&) const {
    return nullptr;
}
