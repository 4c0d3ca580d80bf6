// Ze_DeferredEnds: what script ended while frames that may use it were on
// the stack (a component's own event, a handler it called, a message loop
// run inside script). The objects are already hidden and detached; they are
// kept here, owned, until the stack has unwound to the loop, and then freed:
// first the ends given as functions (popup windows, the program's window),
// which reach into their opener, then components, which reach into their
// contexts and read their datasets, then datasets, then sub-form contexts
// in the order they ended. User-interface thread only.
//
// Each component, dataset and context is kept with the context it belongs
// to, and never outlives it: a context freed while parts of it wait here
// releases them first (ReleaseOf).
#pragma once

#include <deque>
#include <functional>
#include <memory>

class Ze_ComponentWrapper;
class Ze_Context;
class Ze_DatasetComp;

class Ze_DeferredEnds {
public:
    // Reaches the list while it lives, from a context whose parts it keeps.
    using Link = std::weak_ptr<Ze_DeferredEnds* const>;

    Ze_DeferredEnds();
    Ze_DeferredEnds(const Ze_DeferredEnds&) = delete;
    Ze_DeferredEnds& operator=(const Ze_DeferredEnds&) = delete;
    // Frees whatever is still kept.
    ~Ze_DeferredEnds();

    Link GetLink() const { return m_self; }

    // The wrapper's component, a part of of, is destroyed on release.
    void Keep(std::unique_ptr<Ze_ComponentWrapper> wrapper, const Ze_Context& of);
    // The dataset component, a part of of, is freed on release.
    void Keep(std::unique_ptr<Ze_DatasetComp> dataset, const Ze_Context& of);
    // The context, a child of of, is freed (FreeContainer) on release.
    void Keep(std::unique_ptr<Ze_Context> context, const Ze_Context& of);
    // end runs on release.
    void Keep(std::function<void()> end);
    bool IsEmpty() const noexcept {
        return m_wrappers.empty() && m_datasets.empty() && m_contexts.empty() && m_ends.empty();
    }
    // Frees everything kept, also what the frees themselves hand in. Each
    // entry stays here until its own release, so that a context freed by an
    // earlier one still finds its parts.
    void ReleaseAll();
    // Frees now, in the usual order, the parts kept of a context that is
    // being freed.
    void ReleaseOf(const Ze_Context& of);

private:
    template <class T>
    struct Part {
        std::unique_ptr<T> kept;
        const Ze_Context* of;
    };
    // Takes the next entry in release order and releases it; false when
    // nothing is kept.
    bool ReleaseNext();

    std::deque<Part<Ze_ComponentWrapper>> m_wrappers;
    std::deque<Part<Ze_DatasetComp>> m_datasets;
    std::deque<Part<Ze_Context>> m_contexts;
    std::deque<std::function<void()>> m_ends;
    const std::shared_ptr<Ze_DeferredEnds* const> m_self;
};
