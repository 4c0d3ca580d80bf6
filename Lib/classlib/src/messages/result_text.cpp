// The display forms of a result: every message with its code and arguments,
// one message's arguments, and the log-style lines.
#include "messages/result_escape.h"
#include "ze_result.h"

namespace ze_messages {

Ze_WString EscapeArgument(const Ze_WString& text, LineBreaks breaks) {
    Ze_WString out;
    const int length = text.GetLength();
    const char16_t* p = text;
    for (int i = 0; i < length; ++i) {
        const char16_t c = p[i];
        if (c == u'\\' || c == u'"') {
            out += u'\\';
            out += c;
        } else if (breaks == LineBreaks::Escape && c == u'\r') {
            out += u"\\r";
        } else if (breaks == LineBreaks::Escape && c == u'\n') {
            out += u"\\n";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace ze_messages

using ze_messages::EscapeArgument;
using ze_messages::LineBreaks;

Ze_WString Ze_Result::GetLastMsg() const {
    if (m_messages == nullptr)
        return Ze_WString();
    return GetMessageStr(Count() - 1, 0);
}

Ze_WString Ze_Result::GetMessageStr() const {
    Ze_WString out;
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        const Ze_Message* m = GetMessageW(i);
        if (m == nullptr)
            continue;
        const int argCount = m->args.Count();
        Ze_WString line;
        line.Format(u"\"0x%x\",\"%d\"", m->code, argCount);
        for (int a = 0; a < argCount; ++a) {
            line += u",\"";
            line += EscapeArgument(m->args[a], LineBreaks::Keep);
            line += u'"';
        }
        line += u'\n';
        // The line passes through the process code page, as the 8-bit
        // display text it stands for.
        out += static_cast<const char*>(Ze_AString(line, -1, 0));
    }
    return out;
}

Ze_WString Ze_Result::GetMessageStr(int index, unsigned int /*codePage*/) const {
    const Ze_Message* m = GetMessageW(index);
    if (m == nullptr)
        return Ze_WString(u"No Message");
    Ze_WString out;
    const int argCount = m->args.Count();
    for (int a = 0; a < argCount; ++a) {
        if (a > 0)
            out += u',';
        out += EscapeArgument(m->args[a], LineBreaks::Keep);
    }
    return out;
}

Ze_WString Ze_Result::GetMsgWithFormat(unsigned int codePage) const {
    Ze_WString out;
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        const Ze_Message* m = GetMessageW(i);
        if (m == nullptr) {
            out += u'\n';
            continue;
        }
        // An empty source file prints as a null text, "(null)"; empty
        // arguments print as nothing.
        const Ze_WString arguments = GetMessageStr(i, codePage);
        Ze_WString line;
        line.Format(u"\"%d\",\"%d\",\"%hs\",\"%d\",\"%s\"\n", m->code, m->number2, m->sourceFile, m->line,
                    arguments.IsEmpty() ? u"" : static_cast<const char16_t*>(arguments));
        out += line;
    }
    return out;
}
