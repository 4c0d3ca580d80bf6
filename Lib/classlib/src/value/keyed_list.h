// Comparison and difference of keyed lists (named strings by id, code
// strings by code), shared by both list classes.
#pragma once

#include "ze_namedstr.h"

namespace ze_value {

inline const char16_t* KeyOf(const Ze_NamedStr& item) {
    return item.Id();
}
inline int KeyOf(const Ze_CodeStr& item) {
    return item.Code();
}

// 0 when both lists hold the same keys with the same values, in any order;
// -1 when other is longer or lacks a key, 1 when it is shorter, else the
// comparison of other's value with this value.
template <class List>
int CompareKeyedLists(const List& self, const List& other) {
    if (self.SharesEntries(other))
        return 0;
    const int count = self.Count();
    const int otherCount = other.Count();
    if (otherCount > count)
        return -1;
    if (otherCount < count)
        return 1;
    for (int i = 0; i < count; ++i) {
        const auto* item = self.GetItem(i);
        if (item == nullptr)
            continue;
        const int at = other.FindKey(KeyOf(*item));
        if (at < 0)
            return -1;
        const int order = other.GetItem(at)->CompareStr(item->Str());
        if (order != 0)
            return order;
    }
    return 0;
}

// Calls add(item) for every item of changed whose key base lacks or holds
// with another value; returns how many were added. The lists are read
// through shared copies, so add may write to either of them.
template <class List, class Add>
int AppendKeyedDiff(const List& baseList, const List& changedList, Add&& add) {
    const List base(baseList);
    const List changed(changedList);
    int added = 0;
    for (int i = 0; i < changed.Count(); ++i) {
        const auto* item = changed.GetItem(i);
        if (item == nullptr)
            continue;
        const int at = base.FindKey(KeyOf(*item));
        if (at >= 0 && base.GetItem(at)->CompareStr(item->Str()) == 0)
            continue;
        if (add(*item) >= 0)
            ++added;
    }
    return added;
}

}  // namespace ze_value
