// Ze_DeferredEnds: what script ended while frames that may use it were on
// the stack (a component's own event, a handler it called, a message loop
// run inside script). The objects are already hidden and detached; they are
// kept here, owned, until the stack has unwound to the loop, and then freed
// all at once: first the ends given as functions (popup windows, the
// program's window), which reach into their opener, then components, which
// reach into their contexts and read their datasets, then datasets, then
// sub-form contexts in the order they ended. User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

class Ze_ComponentWrapper;
class Ze_Context;
class Ze_DatasetComp;

class Ze_DeferredEnds {
public:
    Ze_DeferredEnds();
    Ze_DeferredEnds(const Ze_DeferredEnds&) = delete;
    Ze_DeferredEnds& operator=(const Ze_DeferredEnds&) = delete;
    // Frees whatever is still kept.
    ~Ze_DeferredEnds();

    // The wrapper's component is destroyed on release.
    void Keep(std::unique_ptr<Ze_ComponentWrapper> wrapper);
    // The dataset component is freed on release.
    void Keep(std::unique_ptr<Ze_DatasetComp> dataset);
    // The context is freed (FreeContainer) on release.
    void Keep(std::unique_ptr<Ze_Context> context);
    // end runs on release.
    void Keep(std::function<void()> end);
    bool IsEmpty() const noexcept {
        return m_wrappers.empty() && m_datasets.empty() && m_contexts.empty() && m_ends.empty();
    }
    // Frees everything kept, also what the frees themselves hand in.
    void ReleaseAll();

private:
    std::vector<std::unique_ptr<Ze_ComponentWrapper>> m_wrappers;
    std::vector<std::unique_ptr<Ze_DatasetComp>> m_datasets;
    std::vector<std::unique_ptr<Ze_Context>> m_contexts;
    std::vector<std::function<void()>> m_ends;
};
