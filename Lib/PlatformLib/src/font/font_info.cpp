// Ze_FontInfo: the font description and its text form.
#include "ze_fontinfo.h"

#include "ze_strlist.h"
#include "ze_text.h"

namespace {

// Describes a font by name, size and four style flags, and converts this to and from a
// comma-separated text. The name "Default", in any letter case, and the size -1 stand for values
// not chosen yet. The queries test for these marks, ChangeSettedValue fills them from another
// description, and SetStr keeps the current name when the text gives no other. GetStr writes the
// order that SetStr reads: name, size, then style words.
constexpr char16_t kDefaultName[] = u"Default";

bool IsDefaultName(const Ze_WString& name) {
    return name.CompareNoCase(kDefaultName) == 0;
}

// Compares instead of subtracting, so values far apart cannot overflow.
int Order(int a, int b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace

Ze_FontInfo::Ze_FontInfo() : m_name(kDefaultName) {}

Ze_FontInfo::~Ze_FontInfo() = default;

void Ze_FontInfo::Set(const Ze_FontInfo& other) {
    *this = other;
}

// Fills only what is still unset, and leaves the styles alone. "Default" with size 12, given
// "Sans" with size 9, becomes "Sans" with size 12.
void Ze_FontInfo::ChangeSettedValue(const Ze_FontInfo* other) {
    if (other == nullptr)
        return;
    if (IsDefaultName(m_name) && !IsDefaultName(other->m_name))
        m_name = other->m_name;
    if (m_size == -1 && other->m_size != -1)
        m_size = other->m_size;
}

// Name and size are written even when unset: an unset description with bold and italic on gives
// "Default,-1,Bold,Italic".
Ze_WString Ze_FontInfo::GetStr() const {
    Ze_WString text = m_name;
    text += u",";
    text += Ze_WString::FromInteger(m_size);
    const struct {
        int on;
        const char16_t* word;
    } styles[] = {
        {m_bold, u",Bold"}, {m_italic, u",Italic"}, {m_underline, u",Underline"}, {m_strikeout, u",StrikeOut"}};
    for (const auto& style : styles) {
        if (style.on == 1)
            text += style.word;
    }
    return text;
}

int Ze_FontInfo::SetStr(const char16_t* text, int& changed) {
    changed = 0;
    // Items split at commas, empty ones kept; quotes group a face name that
    // holds commas. No escape character: the tokenizer drops an escape that
    // stands outside quotes, and with '"' as escape no quote would group.
    Ze_WStrList items;
    items.Parse(text, u",", ZE_PARSE_NO_ESCAPE, ZE_PARSE_EACH_DELIM, ZE_PARSE_QUOTES, ZE_PARSE_STRIP_QUOTES,
                ZE_PARSE_DROP_DELIM, ZE_PARSE_NO_BRACKETS);
    if (items.Count() == 0)
        return 0;

    // Built apart from the current values, so styles not named in the text end up off. An empty
    // size item keeps the current size, as in "Sans,", whereas "Sans" alone takes the size of a
    // new Ze_FontInfo.
    Ze_FontInfo parsed;
    Ze_WString name = items[0];
    name.Trim();
    parsed.m_name = name.IsEmpty() || IsDefaultName(name) ? m_name : name;

    if (items.Count() > 1) {
        Ze_WString size = items[1];
        size.Trim();
        parsed.m_size = size.IsEmpty() ? m_size : size.ToInteger();
    }

    bool styleWordsGiven = false;
    const struct {
        const char16_t* word;
        int* flag;
    } words[] = {{u"BOLD", &parsed.m_bold},
                 {u"Italic", &parsed.m_italic},
                 {u"StrikeOut", &parsed.m_strikeout},
                 {u"Underline", &parsed.m_underline}};
    // Style words may come in any order and letter case; unknown words are skipped.
    for (int i = 2; i < items.Count(); ++i) {
        Ze_WString item = items[i];
        item.Trim();
        for (const auto& w : words) {
            if (item.CompareNoCase(w.word) == 0) {
                *w.flag = 1;
                styleWordsGiven = true;
            }
        }
    }

    const bool hadStyles = m_bold != 0 || m_underline != 0 || m_strikeout != 0 || m_italic != 0;
    // Any style word, or any style set before, counts as a change without comparing flags:
    // "Sans,12,Bold" applied twice reports a change both times. With no styles on either side,
    // only size and name decide, and a name differing just in letter case is not stored.
    const bool stylesChanged = styleWordsGiven || hadStyles;
    if (parsed.m_size != m_size || parsed.m_name.CompareNoCase(m_name) != 0 || stylesChanged) {
        Set(parsed);
        changed = 1;
    }
    return 1;
}

// The first difference decides, in the order name, size, bold, underline, strikeout, italic. For
// equal names, size 9 sorts before size 12 whatever the styles.
int Ze_FontInfo::Compare(const Ze_FontInfo& other) const {
    if (const int byName = ze_stricmpW(m_name, other.m_name); byName != 0)
        return byName;
    const int differences[] = {Order(m_size, other.m_size), Order(m_bold, other.m_bold),
                               Order(m_underline, other.m_underline), Order(m_strikeout, other.m_strikeout),
                               Order(m_italic, other.m_italic)};
    for (const int d : differences) {
        if (d != 0)
            return d;
    }
    return 0;
}

int Ze_FontInfo::IsDefault() const {
    return IsDefaultName(m_name) && m_size == -1 && m_bold == 0 && m_underline == 0 && m_strikeout == 0 && m_italic == 0
               ? 1
               : 0;
}

int Ze_FontInfo::IsNameSet() const {
    return IsDefaultName(m_name) ? 0 : 1;
}

// Needs both name and size, so it is not the opposite of IsDefault: "Sans" with size -1 is
// neither.
int Ze_FontInfo::IsSetted() const {
    return !IsDefaultName(m_name) && m_size != -1 ? 1 : 0;
}
