// Reading log text into records: lines, comma-separated items, the four
// layouts, message texts and the pairing of records.
#include <string>
#include <unordered_map>

#include "ze_codepage.h"
#include "ze_logmsg.h"
#include "ze_msgview.h"

namespace {

// Where the items of a line go: item k fills column columns[k] (0: none);
// countItem and firstArg are -1 for a layout without message text.
struct Layout {
    // In layout 2, for example, item 3 goes to column 5 and item 5 to column 4.
    int columns[8];
    // Index of the item that holds the number of message arguments.
    int countItem;
    // Index of the first item that is put into the message text.
    int firstArg;
};

const Layout* LayoutOf(int layout) {
    static const Layout kLayout0 = {{1, 2, 3, 4, 10, 11, 12, 5}, -1, -1};
    static const Layout kLayout1 = {{1, 2, 3, 5, 6, 7, 4, 8}, 9, 10};
    static const Layout kLayout2 = {{1, 2, 3, 5, 6, 4, 8, 9}, 8, 9};
    static const Layout kLayout4 = {{12, 4, 8, 9, 5, 0, 0, 0}, 5, 6};
    switch (layout) {
    case 0: return &kLayout0;
    case 1: return &kLayout1;
    case 2: return &kLayout2;
    case 4: return &kLayout4;
    default: return nullptr;
    }
}

// Layout 1 also puts item 8 into column 9.
constexpr int kLayout1Item8Column = 9;

Ze_WString DoubledBackslashes(const Ze_WString& line) {
    Ze_WString out(line);
    out.Replace(u"\\", u"\\\\");
    return out;
}

// Case-folded (ASCII) text of the two pairing columns.
std::u16string PairKey(const Ze_LogMsg& record) {
    std::u16string key;
    auto add = [&key](const Ze_WString& s) {
        for (int i = 0; i < s.GetLength(); ++i) {
            const char16_t c = s[i];
            key += (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
        }
    };
    add(record.column1);
    // The zero between the columns keeps "ab" with "c" apart from "a" with "bc".
    key += u'\0';
    add(record.column2);
    return key;
}

}  // namespace

// Replaces the list's content. Each line is split into items, the layout spreads them over the
// columns, the message text is built from the code and the remaining items, and pairing runs once
// all records are in.
int Ze_LogMsgList::Load(const Ze_Buffer& buffer, int layout) {
    Clear();
    const Ze_WString text(static_cast<const char*>(buffer), static_cast<int>(buffer.GetLength()), 0);
    Ze_WStrList lines;
    lines.Parse(text, u"\r\n", '\r', ZE_PARSE_EACH_DELIM, ZE_PARSE_QUOTES, ZE_PARSE_KEEP_QUOTES, ZE_PARSE_DROP_DELIM,
                ZE_PARSE_NO_BRACKETS);
    const Layout* shape = LayoutOf(layout);
    for (int l = 0; l < lines.Count(); ++l) {
        Ze_LogMsg record;
        const Ze_WString& line = lines[l];
        // An empty line still produces a record, with all fields at their initial values.
        if (line.IsEmpty()) {
            Ze_ObjList::Add(&record);
            continue;
        }
        const Ze_WString doubled = DoubledBackslashes(line);
        Ze_WStrList items;
        items.Parse(doubled, u",", '\\', ZE_PARSE_MERGE_DELIMS, ZE_PARSE_QUOTES, ZE_PARSE_STRIP_QUOTES,
                    ZE_PARSE_DROP_DELIM, ZE_PARSE_NO_BRACKETS);
        // This comes before the layout check, so a short line is kept whole even when the layout
        // is unknown. Layout 4 is exempt because it places only five items.
        if (items.Count() < 7 && layout != 4) {
            record.column13 = doubled;
            Ze_ObjList::Add(&record);
            continue;
        }
        if (shape == nullptr)
            continue;  // an unknown layout gives no record
        for (int k = 0; k < 8; ++k) {
            // The zero entries of layout 4 must be skipped, because Column clamps 0 to the first
            // column and items 5 to 7 would land there.
            if (shape->columns[k] != 0)
                record.Column(shape->columns[k]) = items[k];
        }
        if (layout == 1)
            record.Column(kLayout1Item8Column) = items[8];
        // Has to follow the loop above, since the error code is read from column5, which the
        // layout fills from item 3 or, in layout 4, from item 4.
        if (shape->firstArg >= 0) {
            const int argCount = items[shape->countItem].ToInteger();
            GetErrorMsg(m_codePage, GetErrCodeAsInt(record.column5), shape->firstArg, argCount, items, record.column13);
        }
        Ze_ObjList::Add(&record);
    }
    PairRecords();
    return Count();
}

void Ze_LogMsgList::PairRecords() {
    // Within one key the records pair off in order: first with second,
    // third with fourth, and so on.
    std::unordered_map<std::u16string, int> waiting;
    // With three records of one key at 0, 1 and 2, record 0 waits, record 1 finds it and both get
    // each other's index, and record 2 waits without a partner.
    for (int i = 0; i < Count(); ++i) {
        const Ze_LogMsg& record = GetItemNN(i);
        // Records lacking either key column would otherwise match each other as equal; a pairIndex
        // of 0 or more means already paired.
        if (record.column1.IsEmpty() || record.column2.IsEmpty() || record.pairIndex >= 0)
            continue;
        // try_emplace stores i only when no record with this key is waiting; otherwise slot refers
        // to the one that is.
        const auto [slot, fresh] = waiting.try_emplace(PairKey(record), i);
        if (fresh)
            continue;
        // The index is read before erase, which makes slot invalid. Erasing lets a third record
        // with the key start a new pair.
        const int first = slot->second;
        waiting.erase(slot);
        if (Ze_LogMsg* a = GetSafeItems(first))
            a->pairIndex = i;
        if (Ze_LogMsg* b = GetSafeItems(i))
            b->pairIndex = first;
    }
}

// Fills each "%s" of the message with the next item from firstArg on. "File %s: %s" with items "a"
// and "b" gives "File a: b", and with "a" alone "File a: (?)". A code without text yields the
// items joined by commas.
void Ze_LogMsgList::GetErrorMsg(unsigned int codePage, int code, int firstArg, int, const Ze_WStrList& items,
                                Ze_WString& out) {
    out.Empty();
    const Ze_ErrorMsg messages;
    const char16_t* text = messages.GetMsgPtr(codePage, code);
    if (text == nullptr) {
        for (int i = firstArg < 0 ? 0 : firstArg; i < items.Count(); ++i) {
            if (!out.IsEmpty())
                out += u',';
            out += items[i];
        }
        return;
    }
    int next = firstArg < 0 ? 0 : firstArg;
    // With no items to insert, the text is taken as it is, including its "%s" marks.
    if (next >= items.Count()) {
        out = text;
        return;
    }
    std::u16string filled;
    for (const char16_t* p = text; *p != 0; ++p) {
        // Reading p[1] stays within the text, as p[0] is not the terminator. Other "%" sequences
        // are copied unchanged.
        if (p[0] == u'%' && p[1] == u's') {
            if (next < items.Count()) {
                const Ze_WString& item = items[next++];
                // An empty item uses up its place but adds nothing.
                if (!item.IsEmpty())
                    filled.append(item, static_cast<std::size_t>(item.GetLength()));
            } else {
                filled += u"(?)";
            }
            // Skips the "s"; the loop itself steps past the "%".
            ++p;
            continue;
        }
        filled += *p;
    }
    out.Set(filled.c_str(), static_cast<int>(filled.size()));
}

// Digits are read as hexadecimal with or without "0x": "0x1F" gives 1 * 16 + 15 = 31 and "10"
// gives 16. Empty text gives -1, the same value as "FFFFFFFF".
int Ze_LogMsgList::GetErrCodeAsInt(const char16_t* text) {
    if (text == nullptr || text[0] == 0)
        return -1;
    if (text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        text += 2;
    // Unsigned, so that codes of eight digits such as "80000000" build up without signed overflow;
    // the final cast turns them negative.
    unsigned int value = 0;
    for (; *text != 0; ++text) {
        const char16_t c = *text;
        unsigned int digit;
        if (c >= u'a' && c <= u'z') {
            digit = 10u + (c - u'a');
        } else if (c >= u'A' && c <= u'Z') {
            digit = 10u + (c - u'A');
        } else {
            digit = static_cast<unsigned int>(c) - u'0';
        }
        value = value * 16u + digit;
    }
    return static_cast<int>(value);
}
