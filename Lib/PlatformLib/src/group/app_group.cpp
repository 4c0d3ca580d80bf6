// Reading a group from its element of the application definition: the
// attributes every kind shares, the sub-groups of an application group and
// the defaults a sub-group takes from its parent.
#include <utility>

#include "ze_appgroup.h"
#include "ze_codepage.h"
#include "ze_domelement.h"

namespace {
// The attribute's text; empty when absent. Names compare without case.
const Ze_WString& Attribute(const Ze_DOMElement& element, const char16_t* name) {
    return element.attrs.Str(name);
}

// Returned by value because fallback may be a temporary, as it is in the overload below. An
// attribute that is present but empty counts as missing.
Ze_WString AttributeOr(const Ze_DOMElement& element, const char16_t* name, const Ze_WString& fallback) {
    const Ze_WString& value = Attribute(element, name);
    return value.IsEmpty() ? fallback : value;
}

Ze_WString AttributeOr(const Ze_DOMElement& element, const char16_t* name, const char16_t* fallback) {
    return AttributeOr(element, name, Ze_WString(fallback));
}

// Baseurl, or Url when Baseurl is missing or empty.
Ze_WString BaseURLOf(const Ze_DOMElement& element) {
    return AttributeOr(element, u"Baseurl", Attribute(element, u"Url"));
}

// The level a CacheLevel text names; level itself for a text naming none.
ZE_CACHELEVEL CacheLevelOr(const Ze_WString& text, ZE_CACHELEVEL level) {
    // ZE_CACHE_DEFAULT serves as the answer for "no level named", so a text that yields it also
    // gives way to the level passed in.
    const ZE_CACHELEVEL named = ZeGetCacheLevel(text);
    return named == ZE_CACHE_DEFAULT ? level : named;
}

// "all" 1, "update" 2, anything else 0.
int TrMethodOf(const Ze_WString& text) {
    if (text.CompareNoCase(u"all") == 0)
        return 1;
    if (text.CompareNoCase(u"update") == 0)
        return 2;
    return 0;
}

// GetGroupFromPrefix puts the same word in place of an empty prefix, which is how a group without
// a Prefix attribute is found. The two must stay equal.
constexpr const char16_t* kNoPrefix = u"none";
constexpr const char16_t* kDefaultExtension = u"log";
}  // namespace

// A group never read from an element still has a usable prefix, extension and code page, the last
// one from the locale.
Ze_AppGroup::Ze_AppGroup() : m_prefix(kNoPrefix), m_extension(kDefaultExtension), m_codePage(ZeGetLocaleCP()) {}

Ze_AppGroup::~Ze_AppGroup() = default;

void Ze_AppGroup::Init(Ze_Context* context) {
    // GetNotLoadImageList steps forward before it reads, so -1 makes its first call take sub-group
    // 0.
    m_nextResource = -1;
    // Call this before SetAppGroup: a new image list receives the context that m_imageLists holds
    // at the moment the list is added.
    m_imageLists.SetContext(context);
}

void Ze_AppGroup::Clear() {
    // This drops the context along with the lists, so Init has to run again before new lists are
    // added. Attributes and sub-groups stay.
    m_imageLists.Clear();
}

// The old variables and sub-groups go first, so a null element returns 0 with those lists empty
// but with the earlier attributes kept. Image lists are not cleared here.
int Ze_AppGroup::SetAppGroup(unsigned int codePage, const Ze_DOMElement* element, const Ze_WString& deviceKey) {
    m_variables.Clear();
    m_scriptGroups.Clear();
    m_resourceGroups.Clear();
    if (element == nullptr)
        return 0;
    m_title = Attribute(*element, u"Title");
    m_prefix = AttributeOr(*element, u"Prefix", kNoPrefix);
    const Ze_WString& codePageName = Attribute(*element, u"CodePage");
    m_codePage = codePageName.IsEmpty() ? codePage : ze_findcodepageW(codePageName);
    m_version = Attribute(*element, u"Version");
    m_groupID = Attribute(*element, u"GroupID");
    // The current level is the fallback, so reading a second element without a usable CacheLevel
    // keeps the level of the first.
    m_cacheLevel = CacheLevelOr(Attribute(*element, u"CacheLevel"), m_cacheLevel);
    m_extension = AttributeOr(*element, u"Ext", kDefaultExtension);

    // The children come last because MakeSubGroup takes its defaults from the prefix, extension,
    // code page and cache level set above.
    const Ze_DOMElemList& children = element->children;
    for (int i = 0; i < children.Count(); ++i) {
        const Ze_DOMElement* child = children.GetItem(i);
        if (child == nullptr)
            continue;
        if (child->tag.CompareNoCase(u"Script") == 0) {
            m_scriptGroups.Add(MakeSubGroup(*child));
        } else if (child->tag.CompareNoCase(u"Resource") == 0) {
            // The null asks for a new empty list. Add refuses a key it already has, so several
            // Resource elements share one list per device key.
            m_imageLists.Add(nullptr, deviceKey);
            m_resourceGroups.Add(MakeSubGroup(*child));
        }
    }
    return 1;
}

// Extension, code page, prefix and cache level fall back to the parent; base URL and version do
// not. Under a parent with prefix "main" and extension "js", a child without attributes becomes
// "main" and "js" with an empty base URL and version.
std::unique_ptr<Ze_AppGroup> Ze_AppGroup::MakeSubGroup(const Ze_DOMElement& child) const {
    auto group = std::make_unique<Ze_AppGroup>();
    group->m_baseURL = BaseURLOf(child);
    group->m_extension = AttributeOr(child, u"Ext", m_extension);
    const Ze_WString& codePageName = Attribute(child, u"CodePage");
    group->m_codePage = codePageName.IsEmpty() ? m_codePage : ze_findcodepageW(codePageName);
    group->m_prefix = AttributeOr(child, u"Prefix", m_prefix);
    group->m_version = Attribute(child, u"Version");
    const Ze_WString& level = Attribute(child, u"CacheLevel");
    // The two failures differ: a missing level takes the parent's, while a text that names no
    // level keeps the new group's own initial one.
    group->m_cacheLevel = level.IsEmpty() ? m_cacheLevel : CacheLevelOr(level, group->m_cacheLevel);
    return group;
}

// Unlike SetAppGroup, a null element changes nothing here.
int Ze_AppGroup::SetDataGroup(const Ze_DOMElement* element) {
    if (element == nullptr)
        return 0;
    m_title = Attribute(*element, u"Title");
    m_prefix = AttributeOr(*element, u"Prefix", kNoPrefix);
    m_version = Attribute(*element, u"Version");
    m_baseURL = BaseURLOf(*element);
    m_groupID = Attribute(*element, u"GroupID");
    m_cacheLevel = CacheLevelOr(Attribute(*element, u"CacheLevel"), m_cacheLevel);
    m_trMethod = TrMethodOf(Attribute(*element, u"TrMethod"));
    m_extension = AttributeOr(*element, u"Ext", kDefaultExtension);
    return 1;
}

// GroupID and TrMethod are not read for this kind, so both members keep whatever they held before.
int Ze_AppGroup::SetResGroup(const Ze_DOMElement* element) {
    if (element == nullptr)
        return 0;
    m_title = Attribute(*element, u"Title");
    m_prefix = AttributeOr(*element, u"Prefix", kNoPrefix);
    m_version = Attribute(*element, u"Version");
    m_baseURL = BaseURLOf(*element);
    m_cacheLevel = CacheLevelOr(Attribute(*element, u"CacheLevel"), m_cacheLevel);
    m_extension = AttributeOr(*element, u"Ext", kDefaultExtension);
    return 1;
}
