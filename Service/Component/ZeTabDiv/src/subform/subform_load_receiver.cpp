#include "subform/subform_load_receiver.h"

#include "ze_context.h"

void Ze_SubFormLoadReceiver::OnLoadScript(Ze_CommParam* request) {
    m_childReported = false;
    Ze_Context* child = SubFormContext();
    if (child == nullptr)
        return;
    child->SetStream(request);
    m_childReported = true;
    OnSubFormBuilt();
}

bool Ze_SubFormLoadReceiver::TakesFailure(const Ze_Result&) {
    return m_childReported;
}
