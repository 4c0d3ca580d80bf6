// A div's Contents of any shape (sub-forms come from servers): the bytes
// are written to the Contents of one div, whose child context builds the
// sub-form; the div is read back as text.
#include "div/div.h"
#include "subform_fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > subform_fuzz::kMaxInput)
        return 0;
    Ze_DivHandler& div = subform_fuzz::Hosted<Ze_DivHandler>(u"d").component;
    subform_fuzz::LimitScripts(div.GetChildContext());
    Ze_WString text = subform_fuzz::Utf8Text(data, size);
    (void)div.SetContents(text);
    // The swap the div window's next message would make.
    div.ApplyPendingContents();
    Ze_WString written;
    (void)div.GetContents(written);
    return 0;
}
