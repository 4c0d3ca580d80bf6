// The element handler and list of dataset wrappers.
#include "ze_exprdataset.h"

// Keeps lists of Ze_ExprDataset wrappers by giving Ze_ObjList one static handler for its elements.
// A list built empty takes the address of that handler, whose hooks set up, release, assign and
// compare wrappers in the memory handed to them. Wrappers compare equal when they point to the
// same dataset. Priority 200 constructs the handler before static objects that have no priority,
// so a static list can already use it.
__attribute__((init_priority(200))) Ze_ExprDatasetHandler Ze_ExprDatasetList::_ZeExprDatasetHandler;

Ze_ExprDatasetHandler::Ze_ExprDatasetHandler() : Ze_ListObjHandler("Ze_ExprDataset", sizeof(Ze_ExprDataset), 32) {}

void* Ze_ExprDatasetHandler::_InitItem(void* memory) {
    Ze_ExprDataset::InitWithMemory(static_cast<Ze_ExprDataset*>(memory));
    return memory;
}

void Ze_ExprDatasetHandler::_FreeItem(void* element) {
    Ze_ExprDataset::FreeWithMemory(static_cast<Ze_ExprDataset*>(element));
}

void Ze_ExprDatasetHandler::_AssignItem(void* dst, const void* src) {
    auto* target = static_cast<Ze_ExprDataset*>(dst);
    if (target == nullptr)
        return;
    const auto* source = static_cast<const Ze_ExprDataset*>(src);
    // Only the pointers: the target keeps its events flag, position and guards.
    target->m_dataset = source != nullptr ? source->m_dataset : nullptr;
    target->m_context = source != nullptr ? source->m_context : nullptr;
}

// Tells equal from unequal but gives no order: wrappers of two different datasets answer 1
// whichever comes first, so sorting cannot rest on it. Two null pointers count as equal.
int Ze_ExprDatasetHandler::_CompareItem(const void* element, const void* key) {
    if (element == key)
        return 0;
    if (key == nullptr)
        return 1;
    if (element == nullptr)
        return -1;
    return static_cast<const Ze_ExprDataset*>(element)->GetDataset() ==
                   static_cast<const Ze_ExprDataset*>(key)->GetDataset()
               ? 0
               : 1;
}

Ze_ExprDatasetList::Ze_ExprDatasetList() noexcept : Ze_ObjList(&_ZeExprDatasetHandler, 0) {}

Ze_ExprDatasetList::Ze_ExprDatasetList(const Ze_ExprDatasetList& other) noexcept : Ze_ObjList(other) {}

Ze_ExprDatasetList& Ze_ExprDatasetList::operator=(const Ze_ExprDatasetList& other) {
    AssignList(other);
    return *this;
}

Ze_ExprDatasetList::~Ze_ExprDatasetList() = default;

// Compares pointers and answers the first match; a null dataset finds the first wrapper that has
// none.
int Ze_ExprDatasetList::FindComp(const Ze_Dataset* dataset) const {
    for (int i = 0; i < Count(); ++i) {
        const Ze_ExprDataset* wrapper = GetItem(i);
        if (wrapper != nullptr && wrapper->GetDataset() == dataset)
            return i;
    }
    return -1;
}

int Ze_ExprDatasetList::Add(Ze_ExprDataset& wrapper) {
    return Ze_ObjList::Add(&wrapper);
}
