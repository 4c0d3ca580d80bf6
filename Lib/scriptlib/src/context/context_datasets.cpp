// Dataset lookups of a context's dataset list.
#include "context_datasets.h"

#if __has_include("ze_datasetlist.h")
#include "ze_datasetlist.h"

Ze_Dataset* ZeFindListDataset(Ze_DatasetList* list, const Ze_WString& id) {
    if (list == nullptr || id.IsEmpty() || list->FindId(id) < 0)
        return nullptr;
    return list->GetSafeItem(id, 0);
}

#else

Ze_Dataset* ZeFindListDataset(Ze_DatasetList* /*list*/, const Ze_WString& /*id*/) {
    return nullptr;
}

#endif
