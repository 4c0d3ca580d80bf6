// A tab on a stub form whose contexts make nested stub child contexts, as
// the program's container does: the tab's window is the real tab control,
// its pages' windows are real, and every context records the events it
// receives.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "context_test_support.h"
#include "osl/controls/tab.h"
#include "osl/ui/message_loop.h"
#include "tab/tab.h"
#include "tab/tab_page.h"
#include "ze_formwindow.h"

template <class Base>
class NestingContextOf : public Base {
public:
    Ze_Context* CreateChildContext(Ze_ExprContext*, const Ze_WString&, osl::HWND hosting) override {
        auto made = std::make_unique<NestingContextOf<StubContext>>();
        made->window = hosting;
        made->SetParentCtx(this);
        made->SetHostedChild(1);
        made->SetPlatformGlobal(this->GetPlatformGlobal());
        children.push_back(std::move(made));
        return children.back().get();
    }
    int DestroyChildContext(Ze_Context* going) override {
        std::erase_if(children, [going](const auto& child) { return child.get() == going; });
        return 1;
    }
    // Every event this context and its children received, as "sender:id".
    void CollectTrail(std::vector<std::string>& trail) const {
        const std::vector<std::string> own = this->EventTrail();
        trail.insert(trail.end(), own.begin(), own.end());
        for (const auto& child : children)
            child->CollectTrail(trail);
    }
    std::vector<std::unique_ptr<NestingContextOf<StubContext>>> children;
};
using NestingContext = NestingContextOf<StubContext>;

// Fixture: a form test whose context is a NestingContextOf.
template <class Fixture>
class TabTestOn : public Fixture {
protected:
    // The form window hands notifications back to the controls that sent
    // them, as a window showing a form does.
    void SetUp() override {
        Fixture::SetUp();
        osl::SetWindowLongPtr(this->context.window, osl::GWL_WNDPROC, osl::ProcToLong(&ReflectingProc));
    }
    static osl::LRESULT ReflectingProc(osl::HWND hwnd, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
        osl::LRESULT answer = 0;
        if (Ze_ReflectNotification(hwnd, message, wParam, lParam, answer))
            return answer;
        return osl::DefWindowProc(hwnd, message, wParam, lParam);
    }
    // What a test ended waits for the loop, as in the program: the loop
    // runs before the tab goes, and once more for what its end kept.
    void TearDown() override {
        RunLoopOnce();
        tab.reset();
        RunLoopOnce();
        Fixture::TearDown();
    }
    static void RunLoopOnce() {
        osl::MSG message{};
        while (osl::PeekMessage(&message, nullptr, 0, 0, osl::PM_REMOVE) != 0)
            (void)osl::DispatchMessage(&message);
    }

    // A tab of the form from the attributes, with its own element's
    // children as contents when the text is not empty.
    Ze_Result MakeTab(const Ze_NamedStrList& attrs, const char16_t* contents = u"") {
        if (makePage)
            tab.reset(std::make_unique<Ze_Tab>(Ze_MakeTabWindow, makePage).release());
        else
            tab.reset(std::make_unique<Ze_Tab>().release());
        (void)tab->InitObject(&this->context);
        Ze_XmlDOM definition(1, 1, 0);
        const Ze_WString text(contents);
        if (!text.IsEmpty())
            (void)definition.Load(static_cast<const char16_t*>(text), text.GetLength());
        const Ze_DOMElement* element = definition.Count() > 0 ? definition.GetItem(0) : nullptr;
        Ze_NamedStrList sized = attrs;
        for (const auto& [name, value] : {std::pair{u"Width", u"300"}, std::pair{u"Height", u"200"}}) {
            if (sized.FindId(name) < 0)
                sized.AddStr(Ze_WString(name), Ze_WString(value), 0);
        }
        return tab->SuperCreateComponent(u"t", &sized, element, 10, 0);
    }
    osl::HWND Control() const { return tab->GetTabWindow()->GetHwnd(); }
    ZeTabPage& Page(int index) const { return *tab->GetPage(index); }
    osl::HWND PageWindow(int index) const { return Page(index).GetPageWindow()->GetHwnd(); }
    std::vector<std::string> PageIds() const {
        std::vector<std::string> ids;
        for (int i = 0; i < tab->GetPageCount(); ++i)
            ids.push_back(Utf8(Page(i).GetID()));
        return ids;
    }
    // Which page windows are visible, as a text of 0 and 1.
    std::string Shown() const {
        std::string shown;
        for (int i = 0; i < tab->GetPageCount(); ++i)
            shown += osl::IsWindowVisible(PageWindow(i)) != 0 ? '1' : '0';
        return shown;
    }
    // Takes the load messages posted to each page window; their numbers.
    std::vector<int> TakeLoadRequests() {
        std::vector<int> counts;
        for (int i = 0; i < tab->GetPageCount(); ++i) {
            int count = 0;
            osl::MSG message{};
            while (osl::PeekMessage(&message, PageWindow(i), WM_SUBFORM_LOAD, WM_SUBFORM_LOAD, osl::PM_REMOVE) != 0)
                ++count;
            counts.push_back(count);
        }
        return counts;
    }
    // Dispatches the load messages posted to the page window at index, and
    // nothing else; their number.
    int RunLoadRequests(int index) {
        int count = 0;
        osl::MSG message{};
        while (osl::PeekMessage(&message, PageWindow(index), WM_SUBFORM_LOAD, WM_SUBFORM_LOAD, osl::PM_REMOVE) != 0) {
            (void)osl::DispatchMessage(&message);
            ++count;
        }
        return count;
    }
    // Dispatches the contents swaps posted to the tab control; their number.
    int RunContentsSwaps() {
        int count = 0;
        osl::MSG message{};
        while (osl::PeekMessage(&message, Control(), WM_TABCONTENTS_SWAP, WM_TABCONTENTS_SWAP, osl::PM_REMOVE) != 0) {
            (void)osl::DispatchMessage(&message);
            ++count;
        }
        return count;
    }
    Ze_Result Write(const char16_t* name, const Ze_Variant& value) {
        return tab->SetProperty(nullptr, name, nullptr, value);
    }
    std::string Read(const char16_t* name) {
        Ze_Variant value;
        (void)tab->GetProperty(nullptr, name, nullptr, value);
        return Utf8(value.ToString());
    }
    // The events of the tab and its pages, wherever their contexts took them.
    std::vector<std::string> Trail() const {
        std::vector<std::string> trail;
        this->context.CollectTrail(trail);
        return trail;
    }
    // The recorded events of that id with their arguments, as
    // "sender:a,b".
    std::vector<std::string> EventsOf(int eventId) const {
        std::vector<std::string> found;
        CollectEvents(this->context, eventId, found);
        return found;
    }
    void ClearEvents() { ClearEventsOf(this->context); }

    std::unique_ptr<Ze_Tab, DestroyComponentDelete> tab;
    // Makes the pages of the next MakeTab when set.
    Ze_Tab::PageFactory makePage;

private:
    template <class C>
    static void CollectEvents(const C& context, int eventId, std::vector<std::string>& found) {
        for (const RecordedEvent& e : context.events) {
            if (e.eventId != eventId)
                continue;
            std::string text = Utf8(e.sender) + ":";
            for (size_t i = 0; i < e.args.size(); ++i)
                text += (i > 0 ? "," : "") + e.args[i];
            found.push_back(text);
        }
        for (const auto& child : context.children)
            CollectEvents(*child, eventId, found);
    }
    template <class C>
    static void ClearEventsOf(C& context) {
        context.events.clear();
        for (auto& child : context.children)
            ClearEventsOf(*child);
    }
};
using TabTest = TabTestOn<FormTestOf<NestingContext>>;
