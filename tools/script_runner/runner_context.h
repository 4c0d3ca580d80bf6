// The outside context of the script runner: no variables, datasets or
// components; trace(...) prints its arguments on one line, and run-time
// errors are printed with their codes and message texts. The fuzz target
// that runs scripts uses it too, with no output file.
#pragma once

#include <cstdio>

#include "ze_exprcontext.h"
#include "ze_msgview.h"

class RunnerContext : public Ze_ExprContext {
public:
    explicit RunnerContext(std::FILE* out) : m_out(out) {}

    int GetMethodType(const Ze_WString& name, Ze_ExprObjInfo& info) override {
        if (name.CompareNoCase(u"trace") == 0)
            return ZE_OBJ_API;
        return Ze_ExprContext::GetMethodType(name, info);
    }

    Ze_Result GetExtFuncValue(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret,
                              Ze_ExprContext* caller) override {
        if (name.CompareNoCase(u"trace") != 0)
            return Ze_ExprContext::GetExtFuncValue(name, args, ret, caller);
        Ze_WString line;
        for (int i = 0; args != nullptr && i < args->Count(); ++i) {
            if (i > 0)
                line += u" ";
            line += args->GetItemNN(i).ToString();
        }
        Print(line);
        return Ze_Result();
    }

    // The code, then the texts of the result's messages in the language of
    // the process code page, all on one line.
    void OnRunTimeError(const Ze_Result& result) override {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08x", static_cast<unsigned>(result.GetLastCode()));
        Ze_WString line(u"runtime error: ");
        line += Ze_WString(code, -1, 0);
        const Ze_MsgView view;
        for (int i = 0; i < result.Count(); ++i) {
            Ze_WString text;
            if (view.GetMsgStr(0, text, result.GetMessageW(i), 0, u',', 0, u'"') == 0 || text.IsEmpty())
                continue;
            text.Replace(u'\r', u' ');
            text.Replace(u'\n', u' ');
            line += u" ";
            line += text;
        }
        Print(line);
    }

    void Print(const Ze_WString& line) {
        if (m_out == nullptr)
            return;
        const Ze_AString utf8(line, line.GetLength(), 65001);
        if (!utf8.IsEmpty())
            std::fputs(utf8, m_out);
        std::fputc('\n', m_out);
    }

private:
    std::FILE* m_out;
};
