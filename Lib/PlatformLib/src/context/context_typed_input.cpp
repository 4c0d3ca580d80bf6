// What the user typed and a component still holds back (an open cell
// editor) is written before the form's unload handlers run, so that they
// see it: the components of the ending form and of every sub-form inside
// it commit first.
#include <vector>

#include "ze_component.h"
#include "ze_context.h"
#include "ze_context_ref.h"

namespace {

// A component to ask, by its context and id: the commits run change
// handlers, which may end components and whole sub-forms, so each is
// looked up again just before it is asked.
struct InputHolder {
    Ze_ContextRef context;
    Ze_WString componentId;
};

void CollectHolders(Ze_Context& context, std::vector<InputHolder>& out) {
    const Ze_ComponentWrapperList& components = context.GetComponents();
    for (int i = 0; i < components.Count(); ++i) {
        const Ze_ComponentWrapper* wrapper = components.GetItem(i);
        if (wrapper != nullptr && wrapper->GetComponent() != nullptr)
            out.push_back({Ze_ContextRef(context), wrapper->GetID()});
    }
    Ze_ContextList& children = context.GetChildren();
    for (int i = 0; i < children.Count(); ++i) {
        if (Ze_Context* child = children.GetSafeItem(i))
            CollectHolders(*child, out);
    }
}

}  // namespace

void Ze_Context::CommitTypedInput() {
    std::vector<InputHolder> holders;
    CollectHolders(*this, holders);
    for (const InputHolder& holder : holders) {
        Ze_Context* context = holder.context.Get();
        if (context == nullptr)
            continue;
        const Ze_ComponentWrapperList& components = context->GetComponents();
        const Ze_ComponentWrapper* wrapper = components.GetItem(components.FindComponent(holder.componentId));
        if (wrapper != nullptr && wrapper->GetComponent() != nullptr)
            wrapper->GetComponent()->CommitInput();
    }
}
