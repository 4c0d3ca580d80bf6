// Frames on the stack and the ends that wait for them: a component, a
// sub-form's context or a popup whose end script asks for while a frame of
// its form is on the stack (its own event, a handler it called, a message
// loop run inside script) is withdrawn at once and freed only once the
// stack has unwound to the loop, as a toolkit's deferred delete does. An
// end that may run at once first releases the ends still waiting, which
// ended before it and may stand on it.
#include <memory>
#include <thread>
#include <utility>

#include "osl/ui/thread_task.h"
#include "ze_componentwrapper.h"
#include "ze_context.h"
#include "ze_context_ref.h"

// A popup's script uses the forms that opened it (its names and the
// functions it calls resolve there, and it lives in its opener's list), so
// while it has frames its owner holds a frame on its opener's owner, up to
// the program's form. Frames end in the reverse order of their making, so
// the first frame, which took the opener's, ends last.
Ze_Context::StackFrame::StackFrame(Ze_Context& context) noexcept : m_owner(context.FrameOwner()) {
    if (m_owner.m_framesOnStack++ > 0)
        return;
    if (Ze_Context* opener = m_owner.GetParentContext())
        m_owner.m_openerFrame.emplace(*opener);
}

Ze_Context::StackFrame::~StackFrame() {
    if (--m_owner.m_framesOnStack > 0)
        return;
    if (!m_owner.m_deferredEnds.IsEmpty())
        m_owner.PostDeferredRelease();
    m_owner.m_openerFrame.reset();
}

Ze_Context& Ze_Context::FrameOwner() {
    Ze_Context* owner = GetWindowContext();
    return owner != nullptr ? *owner : *this;
}

bool Ze_Context::HasFramesOnStack() {
    return FrameOwner().m_framesOnStack > 0;
}

Ze_Result Ze_Context::EndComponent(std::unique_ptr<Ze_ComponentWrapper> wrapper) {
    if (wrapper == nullptr)
        return {};
    Ze_Context& owner = FrameOwner();
    if (owner.m_framesOnStack == 0) {
        owner.m_deferredEnds.ReleaseAll();
        return wrapper->DestroyComponent();
    }
    wrapper->Withdraw();
    owner.m_deferredEnds.Keep(std::move(wrapper));
    return {};
}

void Ze_Context::EndChildContext(std::unique_ptr<Ze_Context> child) {
    if (child == nullptr)
        return;
    Ze_Context& owner = FrameOwner();
    if (owner.m_framesOnStack == 0) {
        owner.m_deferredEnds.ReleaseAll();
        // Its unload, unless this whole form goes and has ended it.
        if (!IsBeingFreed())
            child->EndWithHolder();
        (void)child->FreeContainer();
        return;
    }
    child->Withdraw();
    owner.m_deferredEnds.Keep(std::move(child));
}

void Ze_Context::EndWhenUnwound(std::function<void()> end) {
    if (!end)
        return;
    Ze_Context& owner = FrameOwner();
    if (owner.m_framesOnStack == 0) {
        owner.m_deferredEnds.ReleaseAll();
        end();
        return;
    }
    owner.m_deferredEnds.Keep(std::move(end));
}

void Ze_Context::Withdraw() {
    // A running sub-form owes its unload; a popup hears its own (see
    // Ze_PlatformDialog).
    const bool owesUnload = m_hostedChild != 0 && m_state == ZE_CONTEXT_RUNNING && m_form != nullptr && !m_unloadOwed;
    m_state = ZE_CONTEXT_CLOSING;
    // Script of the withdrawn form waiting under a message loop stops at
    // its next statement once the loop returns.
    StopScript();
    // Detached at once: no dataset above tells this sub-form of a change.
    DropBindingsAbove();
    for (int i = 0; i < m_components.Count(); ++i)
        m_components.GetItem(i)->Withdraw();
    for (int i = 0; i < m_children.Count(); ++i) {
        if (Ze_Context* child = m_children.GetSafeItem(i))
            child->Withdraw();
    }
    if (owesUnload) {
        m_unloadOwed = true;
        KeepOwedUnload();
    }
}

// The kept end finds the context again: one freed meanwhile went through
// an end of its holder, which gave it its unload.
void Ze_Context::KeepOwedUnload() {
    EndWhenUnwound([self = Ze_ContextRef(*this)] {
        if (Ze_Context* context = self.Get(); context != nullptr && context->m_unloadOwed)
            context->EndWithHolder();
    });
}

// The task finds the context again, so one freed meanwhile (its kept ends
// went with it) is passed over.
void Ze_Context::PostDeferredRelease() {
    if (m_releasePosted)
        return;
    m_releasePosted = osl::PostThreadTask(std::this_thread::get_id(), [self = Ze_ContextRef(*this)] {
                          if (Ze_Context* context = self.Get())
                              context->ReleaseDeferredEnds();
                      }) != 0;
}

// A frame entered again before the loop got here (a nested loop ran the
// task) keeps the ends; its own end posts the release anew.
void Ze_Context::ReleaseDeferredEnds() {
    m_releasePosted = false;
    if (m_framesOnStack > 0)
        return;
    m_deferredEnds.ReleaseAll();
}
