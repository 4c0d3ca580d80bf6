// Peak memory of controls and drawing given one very long text: a
// single-line edit and a multi-line one (a text of words, or of line
// breaks only) scrolled to their end and typed into, a push button, and
// DrawText of a text made of line breaks, each drawn in a small window on
// the headless screen. What shows is a few dozen characters, so beside the
// caller's own copy of the text only the copy the control keeps may count.
//
//   memory_long_texts <edit|textarea|textarea-breaks|button|breaks> <million characters> <bound as multiple of the text's bytes>
#include <cstdlib>
#include <string>

#include "osl/controls/controls.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/ui.h"
#include "peak_memory.h"

namespace {

using namespace osl;

// Words of letters, or line breaks only.
std::u16string LongText(const std::string& mode, std::size_t units) {
    std::u16string text;
    text.reserve(units);
    for (std::size_t i = 0; i < units; ++i)
        if (mode.find("breaks") != std::string::npos)
            text.push_back(i % 2 == 0 ? u'\r' : u'\n');
        else
            text.push_back(i % 7 == 6 ? u' ' : static_cast<char16_t>(u'a' + i % 26));
    return text;
}

void DispatchAll() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

HWND Child(HWND parent, LPCWSTR cls, DWORD style, int height = 24) {
    return CreateWindowEx(0, cls, u"", WS_CHILD | WS_VISIBLE | style, 10, 10, 100, height, parent, nullptr, nullptr,
                          nullptr);
}

void Run(const std::string& mode, const std::u16string& text, HWND top) {
    if (mode == "edit" || mode.rfind("textarea", 0) == 0) {
        const bool multiline = mode != "edit";
        HWND edit = multiline ? Child(top, WC_EDIT, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, 80)
                              : Child(top, WC_EDIT, ES_AUTOHSCROLL);
        SetWindowText(edit, text.c_str());
        SetFocus(edit);
        SendMessage(edit, EM_SETSEL, text.size(), text.size());
        SendMessage(edit, WM_CHAR, u'x', 0);
    } else if (mode == "button") {
        SetWindowText(Child(top, WC_BUTTON, BS_PUSHBUTTON), text.c_str());
    } else {
        HDC screen = GetDC(nullptr);
        for (UINT format : {UINT{0}, UINT{DT_WORDBREAK}}) {
            RECT r{0, 0, 100, 24};
            DrawTextW(screen, text.c_str(), static_cast<int>(text.size()), &r, format);
        }
        ReleaseDC(nullptr, screen);
    }
    UpdateWindow(top);
    DispatchAll();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    const std::string mode = argv[1];
    const auto units = static_cast<std::size_t>(std::atof(argv[2]) * 1000 * 1000);
    const double bound = std::atof(argv[3]);
    InitCommonControls();
    HWND top = CreateWindowEx(0, WC_BUTTON, u"", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr,
                              nullptr);
    DispatchAll();
    const std::u16string text = LongText(mode, units);
    const double bytes = static_cast<double>(text.size() * sizeof(char16_t));
    const ze_memory_check::PeakAbove peak;
    Run(mode, text, top);
    const bool ok = ze_memory_check::WithinBound(("long text, " + mode).c_str(), bytes,
                                                 static_cast<double>(peak.Added()), bound * bytes);
    DestroyWindow(top);
    return ok ? 0 : 1;
}
