// How deep sub-forms and popups nest. A sub-form may hold a host that loads
// the same form again, directly or around a loop of forms, a handler may
// write contents that hold another such host, or a popup's form may open
// the popup again: each level is a context with its windows and script,
// so the levels are bounded. A level past the bound
// is not built (its host stays empty) and the refusal names the form.
#include <algorithm>
#include <climits>

#include "osl/kernel/number_setting.h"
#include "ze_context.h"
#include "ze_context_codes.h"

namespace {

constexpr int kDefaultSubFormDepth = 16;

}  // namespace

int Ze_Context::SubFormDepthLimit() {
    const std::uint64_t setting = osl::PositiveNumberSetting("ZE_SUBFORM_DEPTH").value_or(kDefaultSubFormDepth);
    return static_cast<int>(std::min<std::uint64_t>(setting, INT_MAX));
}

// Popups count as levels too: a popup's form may host a sub-form that opens
// the popup again, around a loop of forms and windows.
int Ze_Context::GetSubFormDepth() const {
    int depth = 0;
    for (const Ze_Context* context = GetParentContext(); context != nullptr; context = context->GetParentContext())
        ++depth;
    return depth;
}

bool Ze_Context::RefusesNesting(const Ze_WString& form, Ze_Result& result) {
    const int limit = SubFormDepthLimit();
    if (GetSubFormDepth() <= limit)
        return false;
    // Nothing here for the enclosing form to wait for: it starts with this
    // level empty.
    m_formMade = 0;
    m_loadedAll = 1;
    Ze_WString text = u"sub-forms nest deeper than ";
    text += Ze_WString::FromInteger(limit);
    text += u" levels: ";
    text += form;
    result.AddMsg(ze_ErrFormBuild, text);
    return true;
}
