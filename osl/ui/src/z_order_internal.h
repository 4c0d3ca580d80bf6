// The windows of one level (a window's children, or the top-level windows)
// in z-order, front the top. Taking a window out, or putting it at either
// end or after another, costs a constant time, so a level of many
// thousands of windows stays cheap to change one window at a time.
#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>

#include "osl/types.h"

namespace osl::ui_detail {

class ZOrder {
public:
    using List = std::list<HWND>;
    using iterator = List::iterator;
    using const_iterator = List::const_iterator;

    iterator begin() { return order_.begin(); }
    iterator end() { return order_.end(); }
    const_iterator begin() const { return order_.begin(); }
    const_iterator end() const { return order_.end(); }
    List::const_reverse_iterator rbegin() const { return order_.rbegin(); }
    List::const_reverse_iterator rend() const { return order_.rend(); }
    bool empty() const { return order_.empty(); }
    std::size_t size() const { return order_.size(); }
    HWND front() const { return order_.front(); }
    HWND back() const { return order_.back(); }

    // Where a window stands; end() when it is not in this level.
    iterator Find(HWND hwnd) {
        auto it = where_.find(hwnd);
        return it == where_.end() ? order_.end() : it->second;
    }
    // Puts a window (not yet in this level) before `position`.
    void Insert(iterator position, HWND hwnd) { where_[hwnd] = order_.insert(position, hwnd); }
    void PushBack(HWND hwnd) { Insert(order_.end(), hwnd); }
    void Remove(HWND hwnd) {
        auto it = where_.find(hwnd);
        if (it == where_.end())
            return;
        order_.erase(it->second);
        where_.erase(it);
    }

private:
    List order_;
    std::unordered_map<HWND, iterator> where_;
};

}  // namespace osl::ui_detail
