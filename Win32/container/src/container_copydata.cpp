// Text another program sends the main window reaches the main form as its
// OnCopyData event.
#include "ze_win32container.h"

namespace {
constexpr int kOnCopyData = 99927;
}  // namespace

void Ze_Win32Container::OnCopyData(const Ze_WString& text, int bytes) {
    Ze_VariantList args;
    args.Add(Ze_Variant(text));
    args.Add(Ze_Variant(bytes));
    (void)FireFormEvent(kOnCopyData, &args);
}
