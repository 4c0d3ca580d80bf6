// Frames on the stack and the ends that wait for them: a component, a
// sub-form's context or a popup that script ends is withdrawn at once and
// freed from the loop that owns the form, as a toolkit's deferred delete
// does, whether or not a frame of its form is counted at that moment: the
// caller that ran the script (a paint, a build, an expression read) may
// still stand on it. Only the end of the whole form frees at once.
#include <memory>
#include <thread>
#include <utility>

#include "osl/ui/thread_task.h"
#include "ze_componentwrapper.h"
#include "ze_context.h"
#include "ze_context_ref.h"
#include "ze_datasetcomp.h"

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

// The whole form going frees at once: nothing of it runs any more. So does
// an end that the loop's own release of ended objects asks for with no
// script on the stack (a tab freed takes its pages), which keeps parts
// from outliving the objects they belong to.
bool Ze_Context::EndsAtOnce() {
    Ze_Context& owner = FrameOwner();
    return owner.IsBeingFreed() || IsBeingFreed() || (owner.m_releasingEnds && owner.m_framesOnStack == 0);
}

// The parts of this context that end wait in its frame owner's list; the
// link lets this context free them first should it go before them.
Ze_Context& Ze_Context::KeeperOfParts() {
    Ze_Context& owner = FrameOwner();
    if (&owner != this)
        m_partsKeptBy = owner.m_deferredEnds.GetLink();
    return owner;
}

void Ze_Context::ReleasePartsKeptElsewhere() {
    if (const auto keeper = m_partsKeptBy.lock())
        (*keeper)->ReleaseOf(*this);
    m_partsKeptBy.reset();
}

void Ze_Context::KeepUntilLoop(Ze_Context& owner) {
    if (owner.m_framesOnStack == 0)
        owner.PostDeferredRelease();
}

Ze_Result Ze_Context::EndComponent(std::unique_ptr<Ze_ComponentWrapper> wrapper) {
    if (wrapper == nullptr)
        return {};
    if (EndsAtOnce())
        return wrapper->DestroyComponent();
    Ze_Context& owner = KeeperOfParts();
    wrapper->Withdraw();
    owner.m_deferredEnds.Keep(std::move(wrapper), *this);
    KeepUntilLoop(owner);
    return {};
}

void Ze_Context::EndChildContext(std::unique_ptr<Ze_Context> child) {
    if (child == nullptr)
        return;
    if (EndsAtOnce()) {
        // Its unload, unless this whole form goes and has ended it.
        if (!IsBeingFreed())
            child->EndWithHolder();
        (void)child->FreeContainer();
        return;
    }
    Ze_Context& owner = KeeperOfParts();
    // Ended from the loop, not from script of the form: it hears its
    // unload now, as before its free.
    if (owner.m_framesOnStack == 0)
        child->EndWithHolder();
    child->Withdraw();
    owner.m_deferredEnds.Keep(std::move(child), *this);
    KeepUntilLoop(owner);
}

void Ze_Context::EndDataset(std::unique_ptr<Ze_DatasetComp> dataset) {
    if (dataset == nullptr)
        return;
    if (EndsAtOnce()) {
        dataset.reset();
        return;
    }
    Ze_Context& owner = KeeperOfParts();
    dataset->Withdraw();
    owner.m_deferredEnds.Keep(std::move(dataset), *this);
    KeepUntilLoop(owner);
}

void Ze_Context::EndWhenUnwound(std::function<void()> end) {
    if (!end)
        return;
    if (EndsAtOnce()) {
        end();
        return;
    }
    Ze_Context& owner = FrameOwner();
    owner.m_deferredEnds.Keep(std::move(end));
    KeepUntilLoop(owner);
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
// task) keeps the ends; its own end posts the release anew. A release run
// by a loop nested in the release leaves the ends to the one running,
// which takes what comes in meanwhile. The form found again afterwards may
// have gone with what was released.
void Ze_Context::ReleaseDeferredEnds() {
    m_releasePosted = false;
    if (m_framesOnStack > 0 || m_releasingEnds)
        return;
    m_releasingEnds = true;
    const Ze_ContextRef self(*this);
    m_deferredEnds.ReleaseAll();
    if (self.Get() == this)
        m_releasingEnds = false;
}
