#include "subform/subform_load_receiver.h"

#include <utility>

#include "ze_commparam.h"
#include "ze_context.h"

void Ze_SubFormLoadReceiver::OnLoadScript(Ze_CommParam* request) {
    m_childReported = false;
    Ze_Context* child = SubFormContext();
    if (child == nullptr)
        return;
    child->SetStream(request);
    // Only a failure of this reply, asked about right after, was reported
    // by the child.
    m_childReported = request->result.GetLastCode() != 0;
    OnSubFormBuilt();
}

bool Ze_SubFormLoadReceiver::TakesFailure(const Ze_Result&) {
    return std::exchange(m_childReported, false);
}
