// The stored text form of a result: one line per message,
//   "","0","0","0","0","0","<code>","<arg>""","<arg>""",
// with each argument quoted and its backslashes, quotes and line breaks
// escaped, so that a Save and Load round trip gives back every code and
// argument, commas and empty arguments included. Load also reads texts
// written without escapes.
#include <vector>

#include "messages/result_escape.h"
#include "ze_result.h"

namespace {

constexpr int kCodeField = 6;
constexpr int kFirstArgField = 7;

char16_t Unescaped(char16_t c) {
    switch (c) {
    case u'r': return u'\r';
    case u'n': return u'\n';
    case u't': return u'\t';
    default: return c;
    }
}

// Cuts a stored text into lines and fields. A line ends at CR or LF outside
// quotes. Fields are separated by commas; a run of commas separates once,
// but a quoted field is a field even when it is empty. Inside quotes a
// backslash takes the next character (\r, \n and \t give CR, LF and TAB);
// outside quotes a backslash is dropped.
class StoredTextReader {
public:
    // Calls onLine(fields) for every line; false when a quote is left open.
    template <class OnLine>
    bool Read(const char16_t* p, OnLine&& onLine) {
        bool inQuote = false;
        for (; *p != 0; ++p) {
            const char16_t c = *p;
            if (inQuote) {
                if (c == u'\\') {
                    if (p[1] == 0)
                        return false;
                    field_ += Unescaped(*++p);
                } else if (c == u'"') {
                    inQuote = false;
                } else {
                    field_ += c;
                }
            } else if (c == u'"') {
                inQuote = true;
                quoted_ = true;
            } else if (c == u',') {
                EndField();
                while (p[1] == u',')
                    ++p;
            } else if (c == u'\r' || c == u'\n') {
                EndLine(onLine);
            } else if (c != u'\\') {
                field_ += c;
            }
        }
        if (inQuote)
            return false;
        EndLine(onLine);
        return true;
    }

private:
    void EndField() {
        fields_.emplace_back(field_.data(), static_cast<int>(field_.size()));
        field_.clear();
        quoted_ = false;
    }
    template <class OnLine>
    void EndLine(OnLine& onLine) {
        if (!field_.empty() || quoted_)
            EndField();
        if (!fields_.empty())
            onLine(fields_);
        fields_.clear();
    }

    std::u16string field_;
    bool quoted_ = false;
    std::vector<Ze_WString> fields_;
};

}  // namespace

int Ze_Result::Save(Ze_AString& out, unsigned int codePage) const {
    out.Empty();
    if (m_messages == nullptr)
        return 0;
    Ze_WString text;
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        const Ze_Message* m = GetMessageW(i);
        if (m == nullptr)
            continue;
        const int argCount = m->args.Count();
        Ze_WString line;
        line.Format(u"\"\",\"0\",\"0\",\"0\",\"0\",\"0\",\"%ld\"%s", m->code, argCount > 0 ? u"," : u"");
        for (int a = 0; a < argCount; ++a) {
            line += u'"';
            line += ze_messages::EscapeArgument(m->args[a], ze_messages::LineBreaks::Escape);
            line += u"\"\"\",";
        }
        if (!text.IsEmpty())
            text += u'\n';
        text += line;
    }
    out.Set(text, -1, codePage);
    if (!text.IsEmpty() && out.IsEmpty())
        return -1;  // the code page cannot write it
    return out.GetLength();
}

int Ze_Result::Load(const char* text, int clearFirst, unsigned int codePage) {
    const bool hasText = text != nullptr && text[0] != 0;
    const Ze_WString wide(hasText ? text : "", -1, codePage);
    if (hasText && wide.IsEmpty())
        return -1;  // the code page cannot read it

    Ze_MessageList loaded;
    StoredTextReader reader;
    const bool complete = reader.Read(wide.IsEmpty() ? u"" : static_cast<const char16_t*>(wide),
                                      [&loaded](const std::vector<Ze_WString>& fields) {
                                          const int fieldCount = static_cast<int>(fields.size());
                                          if (fieldCount < kFirstArgField)
                                              return;
                                          Ze_Message m;
                                          m.code = fields[kCodeField].ToInteger();
                                          for (int f = kFirstArgField; f < fieldCount; ++f)
                                              m.args.Add(fields[f]);
                                          loaded.Add(&m);
                                      });
    if (!complete)
        return -1;

    if (clearFirst != 0)
        Clear();
    if (loaded.Count() > 0) {
        Ze_MessageList* list = SafeList();
        if (list == nullptr)
            return -1;
        list->Append(&loaded);
    }
    return Count();
}
