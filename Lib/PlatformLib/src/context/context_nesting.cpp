// How deep sub-forms nest. A sub-form may hold a host that loads the same
// form again, directly or around a loop of forms, or a handler may write
// contents that hold another such host: each level is a child context with
// its windows and script, so the levels are bounded. A level past the bound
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

int Ze_Context::GetSubFormDepth() const {
    int depth = 0;
    for (const Ze_Context* context = this; context != nullptr && context->IsHostedChild() != 0;
         context = context->GetParentContext())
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
