// Ze_GridCol and Ze_GridColList: the columns of a grid format. A column
// knows whether it is fixed (kept at the left while the rest scrolls), its
// width, the width the format gave it and its offset from the grid's left
// edge; the list keeps the sums the layout needs (total width, the leading
// run of fixed columns and its width, the first scrolled column).
#pragma once

#include "ze_objlist.h"

class Ze_GridColHandler : public Ze_ListObjHandler {
public:
    Ze_GridColHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    void _AssignItem(void* dst, const void* src) override;
    int _CompareItem(const void* element, const void* key) override;
};

struct Ze_GridCol {
    // > 0 fixed while in the leading run of fixed columns; < 0 tied to the
    // column before it when scrolling and resizing; 0 normal.
    int fix = 0;
    int width = 0;
    int orgWidth = 0;
    int left = 0;

    static Ze_GridColHandler _ZeGridColHandler;
};

class Ze_GridColList : public Ze_ObjList {
public:
    Ze_GridColList();
    Ze_GridColList(const Ze_GridColList& other);
    Ze_GridColList& operator=(const Ze_GridColList& other);
    ~Ze_GridColList();

    const Ze_GridCol* GetItem(int i) const { return static_cast<const Ze_GridCol*>(Ze_ObjList::GetItem(i)); }
    Ze_GridCol* GetSafeItem(int i) { return static_cast<Ze_GridCol*>(Ze_ObjList::GetSafeItem(i)); }

    // Appends the column with its offset and the fixed-run rule applied;
    // answers its index (-1 when out of memory).
    int AddCol(const Ze_GridCol& col);
    // Recomputes offsets and sums after widths changed.
    void Recalc();
    // Drops every column and resets the sums.
    void RemoveAll();

    // Sums are 64-bit: widths come from outside and may be large.
    long long TotalWidth() const noexcept { return m_totalWidth; }
    int FixedCount() const noexcept { return m_fixedCount; }
    int FixedWidth() const noexcept { return m_fixedWidth; }
    int FirstScrollCol() const noexcept { return m_firstScrollCol; }

private:
    // Places col (already stored at index) by the fixed-run rule.
    void Place(Ze_GridCol& col, int index);
    void ResetSums() noexcept;

    long long m_totalWidth = 0;
    int m_fixedCount = 0;
    int m_fixedWidth = 0;
    int m_firstScrollCol = 0;
    int m_inFixedRun = 1;
};
