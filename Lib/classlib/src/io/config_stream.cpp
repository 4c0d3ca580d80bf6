// Configurations as a binary stream: per section a big-endian 32-bit item
// count, the id's length in characters and its UTF-16 text (low byte
// first), then each item as a length and the UTF-16 text "id=value".
#include <string>

#include "ze_config.h"

namespace {

// The shift runs 24, 16, 8, 0, so the bytes come out most significant first on any machine: 258
// becomes 00 00 01 02.
void PutU32(std::string& out, unsigned long value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// The length counts 16-bit units, not bytes, and each unit goes out low byte first, unlike the
// lengths: 0x20AC becomes AC 20.
void PutText(std::string& out, const Ze_WString& text) {
    const int n = text.GetLength();
    PutU32(out, static_cast<unsigned long>(n));
    for (int i = 0; i < n; ++i) {
        out += static_cast<char>(text[i] & 0xFF);
        out += static_cast<char>(text[i] >> 8);
    }
}

// Reads the stream front to back; every read fails once the bytes run out.
class StreamReader {
public:
    // Only the pointer is kept, so the buffer must stay alive and unchanged while the reader is in
    // use.
    explicit StreamReader(const Ze_Buffer& buffer) : m_data(buffer.GetPtr(0)), m_len(buffer.GetLength()) {}

    long Left() const { return m_len - m_pos; }

    bool Count(long& value) {
        if (Left() < 4)
            return false;
        unsigned long v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | m_data[m_pos + i];
        m_pos += 4;
        // A larger value would turn negative where long has 32 bits, and a negative length would
        // pass the size check in Text.
        if (v > 0x7FFFFFFFul)
            return false;
        value = static_cast<long>(v);
        return true;
    }

    bool Text(long units, Ze_WString& out) {
        // Dividing what is left, rather than doubling units, can't overflow. With 7 bytes left at
        // most 3 units are accepted. The check comes before the allocation, so a huge length in a
        // short stream costs no memory.
        if (units > Left() / 2)
            return false;
        std::u16string text(static_cast<std::size_t>(units), u'\0');
        for (long i = 0; i < units; ++i)
            text[static_cast<std::size_t>(i)] =
                static_cast<char16_t>(m_data[m_pos + 2 * i] | (m_data[m_pos + 2 * i + 1] << 8));
        m_pos += 2 * units;
        out = units > 0 ? Ze_WString(text.data(), static_cast<int>(units)) : Ze_WString();
        return true;
    }

private:
    const unsigned char* m_data;
    long m_len;
    long m_pos = 0;
};

}  // namespace

// The number of sections isn't written; the loader reads until the bytes run out. A list without
// sections therefore gives an empty stream, which loads as an empty list.
int Ze_ConfigSectionList::SaveToStream(Ze_Buffer& buffer) const {
    std::string out;
    for (int s = 0; s < Count(); ++s) {
        const Ze_ConfigSection& section = GetItemNN(s);
        PutU32(out, static_cast<unsigned long>(section.Count()));
        PutText(out, section.Id());
        for (int i = 0; i < section.Count(); ++i)
            PutText(out, section.Id(i) + u"=" + section.Str(i));
    }
    buffer.Set(reinterpret_cast<const unsigned char*>(out.data()), static_cast<long>(out.size()));
    return Count();
}

// The old sections are dropped before anything is read, so a refused stream leaves the list empty,
// not as it was.
int Ze_ConfigSectionList::LoadFromStream(const Ze_Buffer& buffer) {
    Clear();
    StreamReader reader(buffer);
    // A stream that ends inside a field is refused whole.
    auto refuse = [this] {
        Clear();
        return -1;
    };
    while (reader.Left() > 0) {
        long items = 0;
        long nameLen = 0;
        Ze_WString name;
        if (!reader.Count(items) || !reader.Count(nameLen) || !reader.Text(nameLen, name))
            return refuse();
        // A name that occurs twice in the stream leads to the same section, whose items then add
        // up, so the returned count can be lower than the number of section records.
        Ze_ConfigSection* section = SectionFor(name);
        if (section == nullptr)
            return refuse();
        for (long i = 0; i < items; ++i) {
            long textLen = 0;
            Ze_WString text;
            if (!reader.Count(textLen) || !reader.Text(textLen, text))
                return refuse();
            // The split is at the first equals sign: "path=a=b" has it at 4, so the id is "path"
            // and the value, from 5 on, is "a=b".
            const int eq = text.Find(u'=');
            // SaveToStream puts an equals sign into every item; text without one is still taken,
            // as an id with an empty value.
            if (eq < 0) {
                section->AddItem(text, Ze_WString());
            } else {
                section->AddItem(text.Left(eq), text.Mid(eq + 1));
            }
        }
    }
    return Count();
}
