// A receiver of downloads going away: its loaders forget it.
#include "load_receiver_guard.h"

#include "ze_context.h"

Ze_LoadReceiverGuard::~Ze_LoadReceiverGuard() {
    if (Ze_Context* context = m_holder.GetContext(); context != nullptr)
        context->GetScriptLoaders().ForgetExecutor(&m_receiver);
}
