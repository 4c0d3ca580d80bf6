// Attribute text to id and value pairs.
#include "xml/xml_attributes.h"

#include <utility>

namespace ze_xml {
namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}
bool IsQuote(char16_t c) {
    return c == u'"' || c == u'\'';
}

struct Span {
    const char16_t* p = nullptr;
    int n = 0;
};

// The next token at or after pos: a run of characters up to white space
// outside quotes; a quote opens a run up to the same quote (or the end).
bool NextToken(const char16_t* text, int len, int& pos, Span& token) {
    while (pos < len && IsBlank(text[pos]))
        ++pos;
    if (pos >= len)
        return false;
    const int start = pos;
    char16_t open = 0;
    while (pos < len) {
        const char16_t c = text[pos];
        if (open != 0) {
            if (c == open)
                open = 0;
        } else if (IsQuote(c)) {
            open = c;
        } else if (IsBlank(c)) {
            break;
        }
        ++pos;
    }
    token = {text + start, pos - start};
    return true;
}

int FirstEquals(const Span& s) {
    for (int i = 0; i < s.n; ++i)
        if (s.p[i] == u'=')
            return i;
    return -1;
}

Span Trimmed(const char16_t* p, int n) {
    while (n > 0 && IsBlank(p[0]))
        ++p, --n;
    while (n > 0 && IsBlank(p[n - 1]))
        --n;
    return {p, n};
}

// The trimmed value v as a span of the text when nothing but one enclosing
// pair of quotes comes off; false when brackets are to be trimmed or
// escapes resolved.
bool PlainValue(const Span& v, int esc, Span& out) {
    if (v.n == 0) {
        out = {};
        return true;
    }
    const char16_t first = v.p[0];
    if (IsQuote(first)) {
        int end = 1;
        bool escaped = false;
        while (end < v.n && v.p[end] != first)
            escaped |= (v.p[end++] == u'\\');
        out = {v.p + 1, end - 1};
        return !(esc && escaped);
    }
    out = v;
    return first != u'(' && first != u'[' && first != u'{';
}

// The value with surrounding white space and one enclosing pair of quotes
// or brackets removed; esc resolves backslash escapes inside quotes.
Ze_WString TrimmedValue(const char16_t* p, int n, int esc) {
    const Span v = Trimmed(p, n);
    Span plain;
    if (PlainValue(v, esc, plain))
        return plain.n == 0 ? Ze_WString() : Ze_WString(plain.p, plain.n);
    Ze_WString value(v.p, v.n);
    value.TrimBrace(esc);
    return value;
}

class PairCollector {
public:
    PairCollector(Ze_NamedStrList& attrs, NameCache* names, ValueKeeper* keeper)
        : m_attrs(attrs), m_names(names), m_keeper(keeper) {}

    void Token(const Span& t) {
        const int eq = FirstEquals(t);
        switch (m_state) {
        case 0:
            if (eq < 0) {
                Hold(t.p, t.n, 1);
            } else if (eq == t.n - 1) {
                Hold(t.p, eq, 2);
            } else {
                Hold(t.p, eq, 0);
                Store(t.p + eq + 1, t.n - eq - 1, 0);
            }
            break;
        case 1:
            if (t.p[0] != u'=')
                break;
            if (t.n == 1) {
                m_state = 2;
            } else {
                Store(t.p + 1, t.n - 1, 1);
            }
            break;
        default: Store(t.p, t.n, 1); break;
        }
    }

    // A name still waiting for its value keeps an empty one.
    void Finish() {
        if (m_state != 0)
            m_attrs.AddStr(Ze_WString(m_name, m_nameLen), Ze_WString(), ZE_NAMEDSTR_KEEP);
        m_state = 0;
    }

private:
    void Hold(const char16_t* name, int n, int state) {
        m_name = name;
        m_nameLen = n;
        m_state = state;
    }

    // The pair of the held name and the value text at p; a long plain value
    // goes to the keeper, which sets it later.
    void Store(const char16_t* p, int n, int esc) {
        m_state = 0;
        Span plain;
        if (m_keeper != nullptr && PlainValue(Trimmed(p, n), esc, plain) && plain.n >= kKeptValueUnits) {
            const int index = m_attrs.AddStr(DecodedName(), Ze_WString(), ZE_NAMEDSTR_KEEP);
            if (index < 0 || m_keeper->Keep(plain.p, plain.n, m_attrs, index))
                return;
            if (Ze_NamedStr* pair = m_attrs.GetSafeItem(index))
                pair->SetStr(Ze_WString(plain.p, plain.n).DecodeXml());
            return;
        }
        m_attrs.AddStr(DecodedName(), TrimmedValue(p, n, esc).DecodeXml(), ZE_NAMEDSTR_KEEP);
    }

    Ze_WString DecodedName() const {
        bool plain = m_names != nullptr;
        for (int i = 0; plain && i < m_nameLen; ++i)
            plain = m_name[i] != u'&';
        if (plain)
            return m_names->Get(m_name, m_nameLen);
        Ze_WString id;
        id.DecodeXml(m_name, m_nameLen);
        return id;
    }

    Ze_NamedStrList& m_attrs;
    NameCache* m_names;
    ValueKeeper* m_keeper;
    const char16_t* m_name = nullptr;
    int m_nameLen = 0;
    int m_state = 0;
};

}  // namespace

namespace {

// FNV-1a over the units: names are short, so a cheap hash does.
std::uint32_t HashOf(const char16_t* key, int len) {
    std::uint32_t h = 2166136261U;
    for (int i = 0; i < len; ++i)
        h = (h ^ key[i]) * 16777619U;
    return h;
}

// Names are short: compared in place rather than by a call.
bool SameUnits(const char16_t* a, const char16_t* b, int len) {
    for (int i = 0; i < len; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

}  // namespace

NameCache::NameCache() {
    Grow();
}

NameCache::Entry& NameCache::Find(const char16_t* key, int len, std::uint32_t hash) {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        Entry& slot = m_slots[at];
        if (slot.len < 0 || (slot.hash == hash && slot.len == len && SameUnits(slot.key, key, len)))
            return slot;
    }
}

void NameCache::Grow() {
    std::vector<Entry> old(m_slots.empty() ? 32 : m_slots.size() * 2);
    old.swap(m_slots);
    for (Entry& entry : old) {
        if (entry.len >= 0)
            Find(entry.key, entry.len, entry.hash) = std::move(entry);
    }
}

const Ze_WString& NameCache::Get(const char16_t* name, int len) {
    if (len < 0)
        len = 0;
    const std::uint32_t hash = HashOf(name, len);
    Entry* slot = &Find(name, len, hash);
    if (slot->len >= 0)
        return slot->name;
    if (2 * (m_used + 1) > m_slots.size()) {
        Grow();
        slot = &Find(name, len, hash);
    }
    // The key points at the kept name, not the text: that may move on.
    slot->name = Ze_WString(name, len);
    slot->key = slot->name;
    slot->len = slot->name.GetLength();  // 0 when no memory was left
    slot->hash = hash;
    ++m_used;
    return slot->name;
}

void ParseAttributes(const char16_t* text, int len, Ze_NamedStrList& attrs, NameCache* names, ValueKeeper* keeper) {
    if (text == nullptr || len <= 0)
        return;
    int end = 0;
    while (end < len && text[end] != 0)
        ++end;
    PairCollector pairs(attrs, names, keeper);
    Span token;
    for (int pos = 0; NextToken(text, end, pos, token);)
        pairs.Token(token);
    pairs.Finish();
}

}  // namespace ze_xml
