// The message texts a context makes for its own reports and for plug-ins:
// the text of a code in the locale's message table with arguments
// formatted into it, bare or wrapped with the code.
#include "ze_codepage.h"
#include "ze_context.h"

int Ze_Context::MakeMsgv(Ze_WString& out, int code, int wrapped, Ze_FormatArgs args) const {
    Ze_WString text;
    if (m_messages.GetMsg(ZeGetLocaleCP(), text, code) != 1)
        return 0;
    if (wrapped != 0) {
        Ze_WString framed;
        framed.Format(u"ErrorNo=[%6d], Msg=[%s]\n", code, text);
        text = framed;
    }
    Ze_WString formatted;
    formatted.Formatv(text, args);
    out = formatted;
    return 1;
}
