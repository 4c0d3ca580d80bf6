// The browser control's keys: Tab and Shift+Tab move the page's focus
// through its links and fields (and out of the page past either end, to
// the dialog's next control); the focused link or field takes the keys it
// acts on, which go to the renderer in order with the characters typed and
// the taps; the others scroll the page (the arrows, Page Up and Page Down,
// Home, End and Space).
#include "browser/html_browser_internal.h"
#include "osl/activex/html_browser.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"

namespace osl {

namespace {
bool TextFocus(HtmlFocus focus) {
    return focus == HtmlFocus::kText || focus == HtmlFocus::kTextArea;
}
}  // namespace

LRESULT HtmlBrowser::KeysWanted(WPARAM key) const {
    const Render& r = *render_;
    if (static_cast<int>(key) == VK_TAB) {
        const bool back = GetKeyState(VK_SHIFT) < 0;
        const bool within = back ? r.focusables > 0 && r.focus != 0 : r.focus + 1 < r.focusables;
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (within ? DLGC_WANTTAB : 0);
    }
    // With a link or field focused the page takes Return and Escape too.
    return r.focus >= 0 ? DLGC_WANTALLKEYS : DLGC_WANTARROWS | DLGC_WANTCHARS;
}

bool HtmlBrowser::FocusTakes(int key) const {
    // Whatever has the focus acts on Return, even before the renderer has
    // said what it is.
    if (key == VK_RETURN)
        return render_->focus >= 0;
    switch (render_->focusKind) {
    case HtmlFocus::kLink: return key == VK_RETURN;
    case HtmlFocus::kTextArea:
        if (key == VK_UP || key == VK_DOWN)
            return true;
        [[fallthrough]];
    case HtmlFocus::kText:
        return key == VK_RETURN || key == VK_LEFT || key == VK_RIGHT || key == VK_HOME || key == VK_END ||
               key == VK_BACK || key == VK_DELETE;
    case HtmlFocus::kSelect:
        return key == VK_RETURN || key == VK_SPACE || key == VK_UP || key == VK_DOWN || key == VK_ESCAPE;
    case HtmlFocus::kToggle:
    case HtmlFocus::kButton: return key == VK_RETURN || key == VK_SPACE;
    case HtmlFocus::kNone: break;
    }
    return false;
}

void HtmlBrowser::OnKeyDown(int key) {
    Render& r = *render_;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool shown = !pageUrl_.empty() && !r.failed && r.client != nullptr;
    if (key == VK_TAB) {
        if (!shown || r.focusables == 0)
            return;
        // The renderer moves the focus the same way; the window knows at
        // once whether the next Tab stays in the page.
        const int next = shift ? (r.focus < 0 ? r.focusables - 1 : r.focus - 1) : r.focus + 1;
        r.focus = next >= r.focusables ? -1 : next;
    } else if (!shown || !FocusTakes(key)) {
        // Space types into a text field (as a character).
        if (!(key == VK_SPACE && TextFocus(r.focusKind)))
            (void)ScrollByKey(key, shift);
        return;
    }
    r.inputs.push_back({renderer::InputKind::kKey, static_cast<std::uint32_t>(key), shift, 0, 0});
    PostPump();
}

void HtmlBrowser::OnChar(WPARAM unit) {
    Render& r = *render_;
    const auto half = static_cast<char16_t>(unit & 0xFFFF);
    if (half >= 0xD800 && half <= 0xDBFF) {
        r.highSurrogate = half;
        return;
    }
    char32_t character = half;
    if (half >= 0xDC00 && half <= 0xDFFF) {
        if (r.highSurrogate == 0)
            return;
        character = 0x10000 + ((static_cast<char32_t>(r.highSurrogate) - 0xD800) << 10) + (half - 0xDC00);
    }
    r.highSurrogate = 0;
    // While an input is on its way (a tap that may focus a field) the
    // renderer decides whether the character lands anywhere.
    const bool undecided = !r.inputs.empty() || (r.client != nullptr && r.client->Busy());
    if (!(TextFocus(r.focusKind) || undecided) || character < 0x20 || character == 0x7F || pageUrl_.empty() ||
        r.failed)
        return;
    r.inputs.push_back({renderer::InputKind::kChar, static_cast<std::uint32_t>(character), false, 0, 0});
    PostPump();
}

bool HtmlBrowser::TakesForwardedKey(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.hwnd != window_)
        return false;
    const int key = static_cast<int>(message.wParam);
    const bool taken = key == VK_TAB ? (KeysWanted(message.wParam) & DLGC_WANTTAB) != 0
                                     : (key == VK_RETURN || key == VK_ESCAPE) && FocusTakes(key);
    if (taken)
        OnKeyDown(key);
    else if (key == VK_TAB)
        OnFocusLost(nullptr);  // the form's Tab takes the focus on, maybe back to this window
    return taken;
}

void HtmlBrowser::OnFocusLost(HWND gaining) {
    // The form giving the window the focus again keeps the page's.
    if (gaining == window_ && window_ != nullptr)
        return;
    Render& r = *render_;
    if (r.focus < 0 || pageUrl_.empty() || r.failed)
        return;
    r.focus = -1;
    r.focusKind = HtmlFocus::kNone;
    r.inputs.push_back({renderer::InputKind::kBlur, 0, false, 0, 0});
    PostPump();
}

bool HtmlBrowser::ScrollByKey(int key, bool shift) {
    const int page = ScrollPageStep(ClientHeight());
    switch (key) {
    case VK_UP: ScrollTo(scrollY_ - kScrollLineStep); return true;
    case VK_DOWN: ScrollTo(scrollY_ + kScrollLineStep); return true;
    case VK_PRIOR: ScrollTo(scrollY_ - page); return true;
    case VK_NEXT: ScrollTo(scrollY_ + page); return true;
    case VK_HOME: ScrollTo(0); return true;
    case VK_END: ScrollTo(ContentHeight()); return true;
    case VK_SPACE: ScrollTo(shift ? scrollY_ - page : scrollY_ + page); return true;
    default: return false;
    }
}

}  // namespace osl
