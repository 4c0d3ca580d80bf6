// Messages, message lists and results laid out as display and log lines.
#include "ze_msgview.h"

namespace {

// Turns messages into text lines by looking up the message text for a code and code page, then
// writing optional fields before it. The three GetMsgStr overloads build on each other: a result
// hands over its list, and the list formats its messages one by one. LineWriter carries the target
// string, separator and quoting through the field helpers. The flags choose which fields appear,
// but their order is fixed by the code.
constexpr int kFileNameLimit = 63;
// Times are never filled in a message, so the date and time always read so.
constexpr const char16_t* kZeroDate = u"00-00-00";
constexpr const char16_t* kZeroTime = u"00-00-00";

// The library's own lookup, read-only after load.
const Ze_ErrorMsg g_errorMsg;

Ze_WString Formatted(const char16_t* format, const Ze_FormatArg& arg) {
    Ze_WString s;
    s.Format(format, arg);
    return s;
}

// Keeps a reference to the target string, so that string must outlive the writer. Callers call
// Quote freely, as it writes nothing when quoting is off.
class LineWriter {
public:
    LineWriter(Ze_WString& out, char16_t separator, int quote, char16_t quoteChar)
        : m_out(out), m_separator(separator), m_quote(quote != 0), m_quoteChar(quoteChar) {}

    void Quote() {
        if (m_quote)
            m_out += m_quoteChar;
    }
    void Separator() { m_out += m_separator; }
    void Append(const Ze_WString& text) { m_out += text; }
    void Append(const char16_t* text) { m_out += text; }
    // A field: quote, contents, quote, separator.
    template <class Contents>
    void Field(Contents&& contents) {
        Quote();
        contents();
        Quote();
        Separator();
    }

private:
    Ze_WString& m_out;
    char16_t m_separator;
    bool m_quote;
    char16_t m_quoteChar;
};

// Date, time and milliseconds share one quoted field. With a comma as separator and msec 45, all
// three give 00-00-00,00-00-00.045, date and milliseconds give 00-00-00,045, and milliseconds
// alone give 045.
void WriteWhen(LineWriter& w, const Ze_Message& m, int flags) {
    w.Field([&] {
        const bool date = (flags & ZE_MSG_DATE) != 0;
        const bool time = (flags & ZE_MSG_TIME) != 0;
        if (date)
            w.Append(kZeroDate);
        if (time) {
            if (date)
                w.Separator();
            w.Append(kZeroTime);
        }
        if ((flags & ZE_MSG_MILLISECONDS) != 0) {
            if (time) {
                w.Append(Formatted(u".%03hu", m.msec));
            } else {
                if (date)
                    w.Separator();
                w.Append(Formatted(u"%03hu", m.msec));
            }
        }
    });
}

// Both numbers share one field: 3 and 7 give 3:7, while the second alone gives 7 without the
// colon.
void WriteNumbers(LineWriter& w, const Ze_Message& m, int flags) {
    w.Field([&] {
        if ((flags & ZE_MSG_NUMBER1) != 0)
            w.Append(Ze_WString::FromInteger(m.number1));
        if ((flags & ZE_MSG_NUMBER2) != 0) {
            if ((flags & ZE_MSG_NUMBER1) != 0)
                w.Append(u":");
            w.Append(Ze_WString::FromInteger(m.number2));
        }
    });
}

Ze_WString FileNameOf(const Ze_AString& sourceFile) {
    // For src\net\a.cpp the last backslash is at 7, so the name starts at 8. Only backslashes
    // count as path separators here.
    const int slash = sourceFile.ReverseFind('\\');
    return Ze_WString(static_cast<const char*>(sourceFile.Mid(slash + 1).Left(kFileNameLimit)), -1, 0);
}

// The next "%s" or "%d" of text at or after from, -1 when none is left.
int NextPlaceholder(const Ze_WString& text, int from) {
    const int s = text.Find(u"%s", from);
    const int d = text.Find(u"%d", from);
    return s < 0 ? d : d < 0 ? s : (s < d ? s : d);
}

// The text with its i-th placeholder replaced by argument i, "(null)" when
// the arguments run out. Arguments are texts: a number ("%d") comes as its
// digits, in its place among the others.
Ze_WString FillPlaceholders(const Ze_WString& text, const Ze_WStrList& args) {
    Ze_WString out;
    int from = 0;
    int index = 0;
    // The search runs over the pattern and not over the output, so a %s inside an argument is
    // never replaced. With the single argument a.txt, "Open %s: %d" becomes "Open a.txt: (null)".
    for (int hit = NextPlaceholder(text, 0); hit >= 0; hit = NextPlaceholder(text, hit + 2), ++index) {
        out += text.Mid(from, hit - from);
        if (index < args.Count())
            out += args[index];
        else
            out += u"(null)";
        from = hit + 2;
    }
    // Without any placeholder, from is still 0 and the whole text is copied. Surplus arguments are
    // dropped.
    out += text.Mid(from);
    return out;
}

}  // namespace

// Returns 0 for a null message, leaving out untouched, and 0 for a code without text, leaving out
// empty.
int Ze_MsgView::GetMsgStr(unsigned int codePage, Ze_WString& out, const Ze_Message* msg, int flags, char16_t separator,
                          int quote, char16_t quoteChar) const {
    if (msg == nullptr)
        return 0;
    out.Empty();
    const char16_t* text = g_errorMsg.GetMsgPtr(codePage, msg->code);
    if (text == nullptr)
        return 0;

    // The text is looked up before this point so that an unknown code leaves no half-written line.
    LineWriter w(out, separator, quote, quoteChar);
    if ((flags & (ZE_MSG_DATE | ZE_MSG_TIME | ZE_MSG_MILLISECONDS)) != 0)
        WriteWhen(w, *msg, flags);
    if ((flags & (ZE_MSG_NUMBER1 | ZE_MSG_NUMBER2)) != 0)
        WriteNumbers(w, *msg, flags);
    if ((flags & ZE_MSG_SOURCE_FILE) != 0)
        w.Field([&] { w.Append(Ze_WString(msg->sourceFile, -1, 0)); });
    if ((flags & ZE_MSG_SOURCE_NAME) != 0)
        w.Field([&] { w.Append(FileNameOf(msg->sourceFile)); });
    if ((flags & ZE_MSG_LINE) != 0)
        w.Field([&] { w.Append(Ze_WString::FromInteger(msg->line)); });
    // Hexadecimal wins when both code flags are set.
    if ((flags & ZE_MSG_CODE_HEX) != 0)
        w.Field([&] { w.Append(Formatted(u"0x%08x", msg->code)); });
    else if ((flags & ZE_MSG_CODE_DECIMAL) != 0)
        w.Field([&] { w.Append(Formatted(u"%d", msg->code)); });

    // The message text comes last and is written without Field, so no separator trails the line.
    w.Quote();
    w.Append(FillPlaceholders(Ze_WString(text), msg->args));
    w.Quote();
    return 1;
}

int Ze_MsgView::GetMsgStr(unsigned int codePage, Ze_WString& out, const Ze_MessageList* list, int flags,
                          char16_t separator, int quote, char16_t quoteChar) const {
    if (list == nullptr)
        return 0;
    out.Empty();
    for (int i = 0; i < list->Count(); ++i) {
        // Each message needs its own string, because the overload for one message empties its
        // target first.
        Ze_WString line;
        if (GetMsgStr(codePage, line, list->GetItem(i), flags, separator, quote, quoteChar) != 0)
            out += line;
        else
            out += u"(null)";
        // Lines end with a newline, the last one included, but none is written while out is still
        // empty.
        if (!out.IsEmpty())
            out += u'\n';
    }
    return 1;
}

int Ze_MsgView::GetMsgStr(unsigned int codePage, Ze_WString& out, const Ze_Result* result, int flags,
                          char16_t separator, int quote, char16_t quoteChar) const {
    if (result == nullptr || result->GetMessageList() == nullptr)
        return 0;
    return GetMsgStr(codePage, out, result->GetMessageList(), flags, separator, quote, quoteChar);
}
