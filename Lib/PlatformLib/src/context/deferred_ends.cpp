// The ends kept until the stack has unwound, and their release.
#include "ze_deferredends.h"

#include <utility>

#include "ze_componentwrapper.h"
#include "ze_context.h"
#include "ze_datasetcomp.h"

Ze_DeferredEnds::Ze_DeferredEnds() = default;

Ze_DeferredEnds::~Ze_DeferredEnds() {
    ReleaseAll();
}

void Ze_DeferredEnds::Keep(std::unique_ptr<Ze_ComponentWrapper> wrapper) {
    if (wrapper != nullptr)
        m_wrappers.push_back(std::move(wrapper));
}

void Ze_DeferredEnds::Keep(std::unique_ptr<Ze_DatasetComp> dataset) {
    if (dataset != nullptr)
        m_datasets.push_back(std::move(dataset));
}

void Ze_DeferredEnds::Keep(std::unique_ptr<Ze_Context> context) {
    if (context != nullptr)
        m_contexts.push_back(std::move(context));
}

void Ze_DeferredEnds::Keep(std::function<void()> end) {
    if (end)
        m_ends.push_back(std::move(end));
}

// Each round takes the lists as they stand, so that what a free hands in
// (a sub-form's popup, a component of a context freed now) is released in
// a later round rather than lost or met half-moved.
void Ze_DeferredEnds::ReleaseAll() {
    while (!IsEmpty()) {
        std::vector<std::function<void()>> ends;
        ends.swap(m_ends);
        for (const std::function<void()>& end : ends)
            end();
        ends.clear();
        std::vector<std::unique_ptr<Ze_ComponentWrapper>> wrappers;
        wrappers.swap(m_wrappers);
        for (std::unique_ptr<Ze_ComponentWrapper>& wrapper : wrappers) {
            (void)wrapper->DestroyComponent();
            wrapper.reset();
        }
        std::vector<std::unique_ptr<Ze_DatasetComp>> datasets;
        datasets.swap(m_datasets);
        datasets.clear();
        std::vector<std::unique_ptr<Ze_Context>> contexts;
        contexts.swap(m_contexts);
        for (std::unique_ptr<Ze_Context>& context : contexts) {
            (void)context->FreeContainer();
            context.reset();
        }
    }
}
