// The owned holders of contexts: a context's hosted children and the
// program's stack of contexts. Both free the contexts still in them.
#include "ze_context.h"
#include "ze_contextlist.h"

// Keeps contexts in vectors of unique_ptr, so a context lives until it is removed or its holder is
// destroyed. The list hands out borrowed pointers by index and gives ownership back through Take,
// on which Delete rests; the stack gives it back through Pop.
Ze_ContextList::Ze_ContextList() = default;

Ze_ContextList::~Ze_ContextList() {
    Clear();
}

int Ze_ContextList::Add(std::unique_ptr<Ze_Context> context) {
    m_items.push_back(std::move(context));
    return Count() - 1;
}

const Ze_Context* Ze_ContextList::GetItem(int index) const {
    return index >= 0 && index < Count() ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
}

Ze_Context* Ze_ContextList::GetSafeItem(int index) {
    return index >= 0 && index < Count() ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
}

int Ze_ContextList::Delete(Ze_Context* context) {
    // The context is freed when going leaves scope, after its entry has left the list.
    std::unique_ptr<Ze_Context> going = Take(context);
    return going != nullptr ? 1 : 0;
}

std::unique_ptr<Ze_Context> Ze_ContextList::Take(Ze_Context* context) {
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (it->get() == context) {
            std::unique_ptr<Ze_Context> taken = std::move(*it);
            // Erasing moves later entries down: taking index 0 of three turns indexes 1 and 2 into
            // 0 and 1.
            m_items.erase(it);
            return taken;
        }
    }
    return nullptr;
}

void Ze_ContextList::Clear() {
    // Last added first: a later child may stand on an earlier one.
    while (!m_items.empty()) {
        // Moved out first, so the context's destructor runs with the list already without it.
        std::unique_ptr<Ze_Context> going = std::move(m_items.back());
        m_items.pop_back();
    }
}

Ze_Result Ze_ContextList::OnDraw(osl::HDC hdc, int dx, int dy) {
    // Drawing must not add or remove children, which would invalidate this loop's iterators.
    for (const std::unique_ptr<Ze_Context>& child : m_items)
        child->DrawComponents(hdc, dx, dy);
    return {};
}

Ze_ContextStack::Ze_ContextStack() = default;

Ze_ContextStack::~Ze_ContextStack() {
    Clear();
}

int Ze_ContextStack::Push(std::unique_ptr<Ze_Context> context) {
    m_items.push_back(std::move(context));
    return Count() - 1;
}

std::unique_ptr<Ze_Context> Ze_ContextStack::Pop() {
    if (m_items.empty())
        return nullptr;
    std::unique_ptr<Ze_Context> top = std::move(m_items.back());
    m_items.pop_back();
    return top;
}

void Ze_ContextStack::Clear() {
    // The discarded result frees each context at once, newest first.
    while (!m_items.empty())
        (void)Pop();
}
