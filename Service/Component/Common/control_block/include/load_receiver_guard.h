// Ze_LoadReceiverGuard: a member of whatever takes the replies of a
// component's downloads (the receiver given to the form's script loaders).
// When the receiver goes away, every loader of the component's form that
// still points at it forgets it, so that a reply still on its way is only
// reported and never reaches freed memory. Declare it last among the
// receiver's members, so that it forgets before the others go.
#pragma once

#include "ze_component.h"
#include "ze_scriptloader.h"

class Ze_LoadReceiverGuard {
public:
    // holder: the component whose form's loaders the receiver is given to;
    // both must outlive the guard.
    Ze_LoadReceiverGuard(const Ze_Component& holder, const Ze_ScriptLoaderExecutor& receiver) noexcept
        : m_holder(holder), m_receiver(receiver) {}
    Ze_LoadReceiverGuard(const Ze_LoadReceiverGuard&) = delete;
    Ze_LoadReceiverGuard& operator=(const Ze_LoadReceiverGuard&) = delete;
    ~Ze_LoadReceiverGuard();

private:
    const Ze_Component& m_holder;
    const Ze_ScriptLoaderExecutor& m_receiver;
};
