// In-place name searches. A dataset's column list is always sorted (it is
// made sorted, and only ever takes other datasets' lists), so its search is
// the sorted lists' own, step for step: the same index for the same name,
// without the key copy. A variable list is searched by its own search with
// a key that shares the name instead of copying it.
#include "context_names.h"

#include "ze_sorted_search.h"
#include "ze_text.h"

namespace {

// The sorted lists' search over entries 0 .. count - 1, idAt(i) giving the
// id of entry i or null for an empty entry.
template <class IdAt>
int FindInSorted(int count, const char16_t* name, IdAt idAt) {
    return ZeFindInSortedRange(0, count - 1, [&idAt, name](int i) -> std::optional<int> {
        const char16_t* id = idAt(i);
        if (id == nullptr)
            return std::nullopt;
        return ze_stricmpW(id, name);
    });
}

}  // namespace

int ze_context_names::ColumnIndex(const Ze_Dataset& dataset, const char16_t* name) {
    if (const int normal = NormalColumnIndex(dataset, name); normal >= 0)
        return normal;
    return OtherColumnIndex(dataset, name);
}

int ze_context_names::NormalColumnIndex(const Ze_Dataset& dataset, const char16_t* name) {
    if (name == nullptr || *name == 0)
        return -1;
    // The entries straight from the list underneath, as GetColInfo gives them.
    const Ze_ObjList& columns = dataset.GetColList();
    return FindInSorted(dataset.GetNormalCount(), name, [&columns](int i) -> const char16_t* {
        const auto* column = static_cast<const Ze_ColInfo*>(columns.GetItem(i));
        return column != nullptr ? static_cast<const char16_t*>(column->id) : nullptr;
    });
}

int ze_context_names::OtherColumnIndex(const Ze_Dataset& dataset, const char16_t* name) {
    if (name == nullptr)
        return -1;
    // An empty name's key is the list's own business.
    if (*name != 0 && dataset.GetConstCount() == 0)
        return -1;
    return dataset.GetColIndex(name);
}

int ze_context_names::VariableIndex(const Ze_VariableList& variables, const Ze_WString& name) {
    if (variables.Count() == 0 || static_cast<const char16_t*>(name) == nullptr)
        return -1;
    // FindId's own search, with a key that shares the name's text.
    Ze_Variable key;
    key.SetId(name);
    return variables.FindItem(&key);
}
