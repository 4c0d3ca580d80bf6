// Handing dataset components to and from a context: a component made or
// attached belongs to the context's list; one detached belongs to the caller; one
// deleted is destroyed. Detaching and deleting look up the parent chain
// when the context has no component of that id.
#include "ze_context.h"
#include "ze_datasetcomp.h"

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
    if (m_datasets.GetItem(id) != nullptr)
        return m_datasets.DeleteDataset(id);
    Ze_Context* parent = GetParentContext();
    return parent != nullptr ? parent->DeleteDataset(id) : Ze_Result();
}
