// A tab's Contents of any shape (sub-forms come from servers): the bytes are
// written to the Contents of one tab; its pages are built in the tab's child
// context with their inline sub-forms. The swap is applied at once, as the
// tab control's next message would; then every tab is selected in turn and
// the contents are read back.
#include "subform_fuzz_host.h"
#include "tab/tab.h"
#include "tab/tab_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > subform_fuzz::kMaxInput)
        return 0;
    Ze_Tab& tab = subform_fuzz::Hosted<Ze_Tab>(u"t").component;
    Ze_WString text = subform_fuzz::Utf8Text(data, size);
    (void)tab.SetContents(text);
    tab.ApplyPendingContents();
    for (int i = 0; i < tab.GetPageCount(); ++i) {
        subform_fuzz::LimitScripts(tab.GetPage(i)->GetChildContext());
        (void)tab.SetPropertyById(5, nullptr, Ze_Variant(i));
        Ze_WString page;
        (void)tab.GetPage(i)->GetContents(page);
    }
    Ze_WString written;
    (void)tab.GetContents(written);
    return 0;
}
