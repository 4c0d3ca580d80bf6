// The dataset components of a context and the context's side of the
// bindings: creating the components of a form's Datasets element, finding
// a dataset (own first, then up the parent chain), adding and deleting
// bindings, the Binds section of a component element, and writing an
// edited value back into the current row.
#include <algorithm>
#include <utility>
#include <vector>

#include "context_nodes.h"
#include "ze_component_codes.h"
#include "ze_context.h"
#include "ze_dataset_codes.h"
#include "ze_datasetcomp.h"

namespace {

// Only the first element child counts; nodes that are not elements are passed over. With text and
// then Contents the Contents element is returned, but with another element ahead of Contents the
// answer is null and the dataset is made without contents.
const Ze_DOMElement* FirstContentsChild(const Ze_DOMElement& element) {
    for (int i = 0; i < element.children.Count(); ++i) {
        const Ze_DOMElement* child = element.children.GetItem(i);
        if (ZeIsElement(child, nullptr))
            return ZeIsElement(child, u"Contents") ? child : nullptr;
    }
    return nullptr;
}

}  // namespace

// The form's bindings look their dataset up at once, so MakeForm, which goes in document order,
// has to meet Datasets before the components bound to them. Otherwise the look-up finds nothing,
// or a parent's dataset of the same id. The answer is 1 whatever the single datasets returned.
int Ze_Context::AddDataset(const Ze_DOMElemList& children) {
    for (int i = 0; i < children.Count(); ++i) {
        const Ze_DOMElement* child = children.GetItem(i);
        if (!ZeIsElement(child, u"Dataset"))
            continue;
        (void)AddDataset(child->attrs.Str(u"Id"), &child->attrs, FirstContentsChild(*child));
    }
    return 1;
}

// An own dataset hides a parent's of the same id. The pointer stays owned by the list it was found
// in, which may be a parent's, so callers must not free it.
Ze_DatasetComp* Ze_Context::GetDatasetComp(const Ze_WString& id) {
    if (Ze_DatasetComp* own = m_datasets.GetItem(id))
        return own;
    Ze_Context* parent = GetParentContext();
    return parent != nullptr ? parent->GetDatasetComp(id) : nullptr;
}

Ze_DatasetComp* Ze_Context::GetDatasetComp(const char16_t* id) {
    return GetDatasetComp(Ze_WString(id));
}

Ze_Result Ze_Context::AddBind(const Ze_WString& datasetId, const Ze_WString& columnId, const Ze_WString& componentId,
                              const Ze_WString& propertyName, Ze_Context* context) {
    Ze_Result result;
    if (Ze_DatasetComp* dataset = GetDatasetComp(datasetId)) {
        BindInto(*dataset, Ze_BindInfo(columnId, componentId, propertyName, context));
        return result;
    }
    // Without a dataset the component's property is handed one empty variant before the error is
    // returned. The last argument makes the Action quiet: it raises m_inAction, so a change
    // reported back to this context's FireOnChanged meanwhile is not written to a dataset.
    if (!propertyName.IsEmpty() && !componentId.IsEmpty()) {
        Ze_VariantList empty;
        empty.Add(Ze_Variant());
        Ze_Variant ret;
        (void)Action(componentId, propertyName, 2, &empty, &ret, 1);
    }
    return result.AddMsg(ze_ErrAddBind, datasetId, columnId, componentId, propertyName);
}

// Only a missing dataset is reported; what the dataset answers is dropped. The holder noted by
// BindInto stays noted, which merely costs DropBindingsAbove one more search.
Ze_Result Ze_Context::DeleteBind(const Ze_WString& datasetId, const Ze_WString& columnId, const Ze_WString& componentId,
                                 const Ze_WString& propertyName, Ze_Context* context) {
    Ze_Result result;
    Ze_DatasetComp* dataset = GetDatasetComp(datasetId);
    if (dataset == nullptr)
        return result.AddMsg(ze_ErrDeleteBind, datasetId, columnId, componentId, propertyName);
    (void)dataset->DeleteBind(Ze_BindInfo(columnId, componentId, propertyName, context));
    return result;
}

Ze_Result Ze_Context::MakeBindGroupInfo(const Ze_WString& componentId, const Ze_DOMElemList& children) {
    Ze_Result result;
    for (int i = 0; i < children.Count(); ++i) {
        const Ze_DOMElement* child = children.GetItem(i);
        if (!ZeIsElement(child, u"Bind"))
            continue;
        const Ze_WString datasetId = child->attrs.Str(u"Dataset");
        if (datasetId.IsEmpty())
            continue;
        Ze_DatasetComp* dataset = GetDatasetComp(datasetId);
        // One missing dataset does not end the loop: the remaining bindings are still made, and
        // the message travels to CreateComponent in the result.
        if (dataset == nullptr) {
            result.AddMsg(ze_ErrNoDataset, datasetId);
            continue;
        }
        BindInto(*dataset, Ze_BindInfo(child->attrs.Str(u"Columnid"), componentId, child->attrs.Str(u"Prop"), this));
    }
    return result;
}

Ze_Result Ze_Context::FireOnChanged(const Ze_WString& componentId, const Ze_WString& datasetId,
                                    const Ze_WString& columnId, const Ze_Variant* value) {
    if (m_inAction != 0)
        return {};
    Ze_DatasetComp* dataset = GetDatasetComp(datasetId);
    if (dataset == nullptr)
        return Ze_Result(-1);
    const char16_t* source = componentId.IsEmpty() ? u"" : static_cast<const char16_t*>(componentId);
    // The value goes to the row that is current now, not to one remembered from when the edit
    // began. Only an answer of 1 counts as written; 0 or a negative one becomes -1.
    const int written = dataset->SetColumn(dataset->GetRowPosition(), columnId, value, source);
    return written == 1 ? Ze_Result() : Ze_Result(-1);
}

// The dataset may belong to a context other than the bound one. The bound context then notes that
// holder, so that DropBindingsAbove can reach it even when it is not on the parent chain. A
// context's bindings to its own datasets need no note.
void Ze_Context::BindInto(Ze_DatasetComp& dataset, const Ze_BindInfo& binding) {
    (void)dataset.AddBind(binding);
    Ze_Context* bound = binding.GetContext();
    Ze_Context* holder = dataset.Ze_Component::GetContext();
    if (bound == nullptr || holder == nullptr || holder == bound)
        return;
    // Holders that have gone are forgotten on the way: a context made
    // later at one's address is another holder.
    std::vector<Ze_ContextRef>& holders = bound->m_bindingHolders;
    std::erase_if(holders, [](const Ze_ContextRef& each) { return each.Get() == nullptr; });
    // Each holder is noted once: ten columns bound to datasets of one parent leave a single entry.
    const bool known = std::any_of(holders.begin(), holders.end(),
                                   [holder](const Ze_ContextRef& each) { return each.Get() == holder; });
    if (!known)
        holders.push_back(Ze_ContextRef(*holder));
}

// Takes this context out of the bindings of other contexts' datasets, first along the present
// parent chain, then at the noted holders. A holder met in both passes is simply searched twice.
// The context's own datasets are not touched.
void Ze_Context::DropBindingsAbove() {
    const auto dropFrom = [this](Ze_Context& holder) {
        Ze_DatasetCompList& datasets = holder.m_datasets;
        for (int i = 0; i < datasets.Count(); ++i)
            (void)datasets.GetItem(i)->GetBindInfoList().DeleteContext(this);
    };
    for (Ze_Context* above = GetParentContext(); above != nullptr; above = above->GetParentContext())
        dropFrom(*above);
    // A holder that has gone took its datasets, and the bindings in them,
    // along.
    std::vector<Ze_ContextRef> holders = std::move(m_bindingHolders);
    // The notes are used up here, so a second call walks only the parent chain until BindInto
    // notes a holder again.
    m_bindingHolders.clear();
    for (const Ze_ContextRef& each : holders) {
        if (Ze_Context* holder = each.Get())
            dropFrom(*holder);
    }
}
