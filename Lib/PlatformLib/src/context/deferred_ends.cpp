// The ends kept until the stack has unwound, and their release.
#include "ze_deferredends.h"

#include <algorithm>
#include <utility>

#include "ze_componentwrapper.h"
#include "ze_context.h"
#include "ze_datasetcomp.h"

namespace {

// Moves the entries of from that belong to of to the back of to.
template <class Parts>
void MoveOf(Parts& from, Parts& to, const Ze_Context& of) {
    const auto mine =
        std::stable_partition(from.begin(), from.end(), [&of](const auto& part) { return part.of != &of; });
    std::move(mine, from.end(), std::back_inserter(to));
    from.erase(mine, from.end());
}

// The front entry, taken out of its list before it is released.
template <class T>
T TakeFront(std::deque<T>& parts) {
    T front = std::move(parts.front());
    parts.pop_front();
    return front;
}

}  // namespace

Ze_DeferredEnds::Ze_DeferredEnds() : m_self(std::make_shared<Ze_DeferredEnds* const>(this)) {}

Ze_DeferredEnds::~Ze_DeferredEnds() {
    ReleaseAll();
}

void Ze_DeferredEnds::Keep(std::unique_ptr<Ze_ComponentWrapper> wrapper, const Ze_Context& of) {
    if (wrapper != nullptr)
        m_wrappers.push_back({std::move(wrapper), &of});
}

void Ze_DeferredEnds::Keep(std::unique_ptr<Ze_DatasetComp> dataset, const Ze_Context& of) {
    if (dataset != nullptr)
        m_datasets.push_back({std::move(dataset), &of});
}

void Ze_DeferredEnds::Keep(std::unique_ptr<Ze_Context> context, const Ze_Context& of) {
    if (context != nullptr)
        m_contexts.push_back({std::move(context), &of});
}

void Ze_DeferredEnds::Keep(std::function<void()> end) {
    if (end)
        m_ends.push_back(std::move(end));
}

// What a release hands in (a sub-form's popup, a component of a context
// freed now) joins the lists and goes in its own turn of the order.
bool Ze_DeferredEnds::ReleaseNext() {
    if (!m_ends.empty()) {
        const std::function<void()> end = TakeFront(m_ends);
        end();
    } else if (!m_wrappers.empty()) {
        const Part<Ze_ComponentWrapper> wrapper = TakeFront(m_wrappers);
        (void)wrapper.kept->DestroyComponent();
    } else if (!m_datasets.empty()) {
        (void)TakeFront(m_datasets);
    } else if (!m_contexts.empty()) {
        const Part<Ze_Context> context = TakeFront(m_contexts);
        (void)context.kept->FreeContainer();
    } else {
        return false;
    }
    return true;
}

void Ze_DeferredEnds::ReleaseAll() {
    while (ReleaseNext()) {
    }
}

void Ze_DeferredEnds::ReleaseOf(const Ze_Context& of) {
    Ze_DeferredEnds parts;
    MoveOf(m_wrappers, parts.m_wrappers, of);
    MoveOf(m_datasets, parts.m_datasets, of);
    MoveOf(m_contexts, parts.m_contexts, of);
    parts.ReleaseAll();
}
