// What the renderer says an input did: the page painted again, the focus
// shown, a link followed, a form submitted. Only a user's input is
// answered this way, so a page never submits without one; the renderer's
// report of a form is checked here as any other of its words.
#include "browser/html_browser_internal.h"
#include "browser/html_form_data_internal.h"
#include "osl/activex/html_browser.h"
#include "osl/ui/paint.h"

namespace osl {

namespace {
// Room kept above or below a box scrolled into view.
constexpr int kRevealMargin = 4;
}  // namespace

void HtmlBrowser::OnActed(const HtmlInputResult& acted) {
    Render& r = *render_;
    // A Tab still waiting moved the focus already.
    if (r.inputs.empty()) {
        r.focus = acted.focus < r.focusables ? acted.focus : -1;
        r.focusKind = r.focus >= 0 ? acted.focusKind : HtmlFocus::kNone;
    } else if (acted.focus == r.focus) {
        r.focusKind = acted.focusKind;
    }
    if (acted.reveal)
        Reveal(acted.boxTop, acted.boxBottom);
    if (acted.changed) {
        r.shownCurrent = false;
        r.paintWanted = true;
        if (window_ != nullptr)
            InvalidateRect(window_, nullptr, FALSE);
    }
    if (!acted.link.empty())
        OnLink(acted.link);
    else if (acted.submission)
        OnSubmission(*acted.submission);
}

void HtmlBrowser::Reveal(int top, int bottom) {
    const int height = ClientHeight();
    if (top < scrollY_)
        ScrollTo(top - kRevealMargin);
    else if (bottom > scrollY_ + height)
        ScrollTo(std::min(top - kRevealMargin, bottom + kRevealMargin - height));
}

void HtmlBrowser::OnSubmission(const HtmlSubmission& form) {
    const std::string& action = form.action;
    if (action != pageUrl_ && !NamedByThePage("a form's action", action))
        return;
    if (!MayOpen(pageUrl_, action)) {
        LogBrowserLine(pageUrl_ + ": the form to " + action +
                       " is not submitted: a page from the network opens no device address");
        return;
    }
    if (!Readable(action))
        return;
    std::string data =
        html_detail::FormUrlEncoded(form.fields, [this](const std::string& text) { return site_.EncodeForPage(text); });
    if (form.post)
        (void)Navigate(action, std::move(data));
    else
        (void)Navigate(html_detail::WithQuery(action, data));
}

}  // namespace osl
