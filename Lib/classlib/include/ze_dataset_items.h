// Ze_DatasetItems: the items of a list filled from a dataset's visible
// rows, item i for row i when the list was filled. Each item keeps the
// record it stood for, so that it names that record wherever sorts,
// filters, inserts and deletes of other rows moved it since, and nothing
// once the record went: a pick from a list the dataset changed under is
// the record the user saw.
#pragma once

#include <cstdint>
#include <vector>

class Ze_Dataset;

class Ze_DatasetItems {
public:
    // One item per visible row (none for null).
    void Fill(Ze_Dataset* rows);
    void Clear() noexcept { m_records.clear(); }
    int Count() const noexcept { return static_cast<int>(m_records.size()); }
    // The visible row of an item's record now; -1 when the record went or
    // there is no such item. An item filled from a group row keeps its row.
    int RowOf(const Ze_Dataset& rows, int item) const;
    // The item of the record at that row now; -1 for none.
    int ItemOf(Ze_Dataset& rows, int row) const;

private:
    std::vector<std::uint64_t> m_records;
};
