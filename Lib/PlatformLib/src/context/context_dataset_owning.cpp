// Handing dataset components to and from a context: a component made or
// attached belongs to the context's list; one detached belongs to the caller; one
// deleted or cleared is ended (context_dataset_ends.h). Detaching and
// deleting look up the parent chain when the context has no component of
// that id.
#include <memory>
#include <utility>

#include "context/context_dataset_ends.h"
#include "ze_cachemng.h"
#include "ze_context.h"
#include "ze_datasetcomp.h"
#include "ze_platformglobal.h"

void Ze_EndDataset(Ze_Context& context, std::unique_ptr<Ze_DatasetComp> dataset) {
    context.EndDataset(std::move(dataset));
}

// The whole form going clears the list in one call.
void Ze_EndDatasets(Ze_Context& context, Ze_DatasetCompList& datasets) {
    if (context.IsBeingFreed()) {
        datasets.Clear();
        return;
    }
    while (datasets.Count() > 0)
        context.EndDataset(datasets.Detach(datasets.GetItem(datasets.Count() - 1)));
}

int Ze_Context::AttachDataset(const Ze_WString& id, std::unique_ptr<Ze_DatasetComp> component) {
    if (component == nullptr)
        return -1;
    component->SetDataset(id);
    return m_datasets.Add(std::move(component));
}

int Ze_Context::AddDataset(const Ze_WString& id, const Ze_NamedStrList* attributes, const Ze_DOMElement* contents) {
    auto component = std::make_unique<Ze_DatasetComp>();
    component->SetDataset(id);
    (void)component->Init(this, attributes, contents);
    return m_datasets.Add(std::move(component));
}

std::unique_ptr<Ze_DatasetComp> Ze_Context::DetachDataset(const Ze_WString& id) {
    if (Ze_DatasetComp* own = m_datasets.GetItem(id))
        return m_datasets.Detach(own);
    Ze_Context* parent = GetParentContext();
    return parent != nullptr ? parent->DetachDataset(id) : nullptr;
}

Ze_Result Ze_Context::DeleteDataset(const Ze_WString& id) {
    if (Ze_DatasetComp* own = m_datasets.GetItem(id)) {
        // No reply of the dataset's own loads reaches it once it has gone.
        if (Ze_PlatformGlobal* application = GetPlatformGlobal(); application != nullptr && !IsBeingFreed()) {
            if (Ze_CacheMng* cache = application->GetCacheMng())
                cache->EndRequests(static_cast<Ze_CommBase*>(own));
        }
        Ze_EndDataset(*this, m_datasets.Detach(own));
        return {};
    }
    Ze_Context* parent = GetParentContext();
    return parent != nullptr ? parent->DeleteDataset(id) : Ze_Result();
}
