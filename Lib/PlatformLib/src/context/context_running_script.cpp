// Running script of a context: the count of entries into its script now
// running, and the posts that wait until the script of a context and of the
// contexts inside it has returned (a sub-form is swapped or reloaded only
// once no script of its own runs, even one inside a message box's loop).
#include "osl/ui/message_loop.h"
#include "ze_context.h"

Ze_Context::ScriptEntry::ScriptEntry(Ze_Context& context) noexcept
    : m_context(context), m_frame(context), m_outer(context.FrameOwner().m_innermostScript) {
    ++m_context.m_runningEvents;
    m_context.FrameOwner().m_innermostScript = &m_context;
}

Ze_Context::ScriptEntry::~ScriptEntry() {
    m_context.FrameOwner().m_innermostScript = m_outer;
    if (--m_context.m_runningEvents == 0)
        m_context.PostIdleRequests();
}

void Ze_Context::RunGlobalCode() {
    const ScriptEntry entry(*this);
    (void)m_formScript.ExecGlobal();
}

bool Ze_Context::IsRunningEvent() const {
    if (m_runningEvents > 0)
        return true;
    for (int i = 0; i < m_children.Count(); ++i) {
        const Ze_Context* child = m_children.GetItem(i);
        if (child != nullptr && child->IsRunningEvent())
            return true;
    }
    return false;
}

bool Ze_Context::IsHeldUnderOtherScript() {
    if (!IsRunningEvent())
        return false;
    for (Ze_Context* running = FrameOwner().m_innermostScript; running != nullptr;
         running = running->GetParentContext()) {
        if (running == this)
            return false;
    }
    return true;
}

void Ze_Context::StopScriptsWithin() noexcept {
    StopScript();
    for (int i = 0; i < m_children.Count(); ++i) {
        if (Ze_Context* child = m_children.GetSafeItem(i))
            child->StopScriptsWithin();
    }
}

void Ze_Context::ResumeScriptsWithin() noexcept {
    ResumeScript();
    for (int i = 0; i < m_children.Count(); ++i) {
        if (Ze_Context* child = m_children.GetSafeItem(i))
            child->ResumeScriptsWithin();
    }
}

void Ze_Context::EndPopupsWithin() {
    for (int i = 0; i < m_children.Count(); ++i) {
        if (Ze_Context* child = m_children.GetSafeItem(i))
            child->EndPopupsWithin();
    }
}

void Ze_Context::PostWhenIdle(osl::HWND window, osl::UINT message) {
    if (!IsRunningEvent()) {
        (void)osl::PostMessage(window, message, 0, 0);
        return;
    }
    for (const IdlePost& post : m_idlePosts) {
        if (post.window == window && post.message == message)
            return;
    }
    m_idlePosts.push_back({window, message});
}

void Ze_Context::PostIdleRequests() {
    for (Ze_Context* context = this; context != nullptr; context = context->GetParentContext()) {
        if (context->m_idlePosts.empty() || context->IsRunningEvent())
            continue;
        std::vector<IdlePost> posts;
        posts.swap(context->m_idlePosts);
        for (const IdlePost& post : posts)
            (void)osl::PostMessage(post.window, post.message, 0, 0);
    }
}
