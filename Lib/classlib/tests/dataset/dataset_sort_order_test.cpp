// Sort against a reference: the stable merge sort that compares records one
// cell at a time through the dataset (_CompareRecord), over random datasets
// with every column type, mixed tags, ties, empty and null values and absent
// cells. Sort orders words copied from the key cells, so the two must agree on
// every order, ties included. A second table holds the values the sort turns
// into ordering words at their edges: long texts that share their first
// chunks or end where one ends, extreme and signed numbers, and values that
// are not numbers, which make the sort fall back to the record comparison.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ze_dataset.h"

namespace {

// Opens the record comparison to the reference sort.
struct Reference : Ze_Dataset {
    using Ze_Dataset::_CompareRecord;
    using Ze_Dataset::Ze_Dataset;
};

constexpr int kSeqCol = 0;  // each row's number before sorting

// Physical rows in the order the record-by-record comparison gives, by the
// same stable merge sort the dataset used before it copied its keys.
std::vector<int> ReferenceOrder(const Reference& ds, const std::vector<int>& cols, const std::vector<int>& dirs) {
    std::vector<int> order(static_cast<std::size_t>(ds.GetRowCountNF()));
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    const auto less = [&](int p, int q) {
        return ds._CompareRecord(cols.data(), static_cast<int>(cols.size()), p, q, dirs.data()) < 0;
    };
    const std::size_t n = order.size();
    std::vector<int> scratch(n);
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            std::size_t i = lo, j = mid, out = lo;
            while (i < mid && j < hi)
                scratch[out++] = less(order[j], order[i]) ? order[j++] : order[i++];
            while (i < mid)
                scratch[out++] = order[i++];
            while (j < hi)
                scratch[out++] = order[j++];
        }
        order.swap(scratch);
    }
    return order;
}

// Texts around the four characters a key word holds, with code units on
// both sides of the sign bit.
Ze_Variant RandomText(std::mt19937& rng) {
    static const char16_t kUnits[] = {u'a', u'b', u'Z', u'\x00e9', u'\x8000', u'\xffff'};
    std::u16string text;
    const int length = static_cast<int>(rng() % 7);
    for (int i = 0; i < length; ++i)
        text += kUnits[rng() % 6];
    return Ze_Variant(text.c_str());
}

// A value of the given kind; few distinct values, so that ties are common.
Ze_Variant RandomValue(std::mt19937& rng, int kind) {
    switch (kind) {
    case 0: return RandomText(rng);
    case 1: return Ze_Variant(static_cast<int>(rng() % 9) - 4 + (rng() % 5 == 0 ? 2000000000 : 0));
    case 2: return Ze_Variant(static_cast<double>(rng() % 7) / 4.0 - 0.5);
    case 3: return Ze_Variant(Ze_Currency(static_cast<int>(rng() % 5) - 2, static_cast<int>(rng() % 3)));
    case 4: return Ze_Variant(Ze_DateTime(static_cast<double>(40000 + rng() % 4)));
    case 5: {
        Ze_Variant v;
        const unsigned char bytes[] = {static_cast<unsigned char>(rng() % 3), 7};
        v.SetBinary(bytes, static_cast<int>(rng() % 3));
        return v;
    }
    case 6: {
        Ze_Variant v;
        v.vt = ZE_VT_NULL;
        return v;
    }
    default: return Ze_Variant();
    }
}

constexpr short kColumnTypes[] = {ZE_COL_STRING, ZE_COL_INT, ZE_COL_DECIMAL, ZE_COL_CURRENCY, ZE_COL_DATE, ZE_COL_BLOB};
constexpr int kKinds = 8;  // the kinds RandomValue makes

// An empty dataset: "seq", then typed columns "t0".. of the first `typed`
// column types, then "mixed".
Reference WithColumns(int typed) {
    Reference ds(0, 0);
    ds.AddColumn(u"seq", ZE_COL_INT, 0, ZE_SUMM_NONE);
    for (int t = 0; t < typed; ++t) {
        Ze_WString id(u"t");
        id += t;
        ds.AddColumn(id, kColumnTypes[t], 0, ZE_SUMM_NONE);
    }
    ds.AddColumn(u"mixed", ZE_COL_STRING, 0, ZE_SUMM_NONE);
    return ds;
}

// Column 0 numbers the rows; columns 1..6 hold one type each (with a few
// blanks and absent cells); column 7 mixes every kind.
Reference RandomDataset(std::mt19937& rng, int rows) {
    Reference ds = WithColumns(6);
    for (int r = 0; r < rows; ++r) {
        ds.AppendRow(0);
        ds.SetColumnNF(r, kSeqCol, r);
        for (int t = 0; t < 6; ++t) {
            const unsigned pick = rng() % 10;
            if (pick == 0)
                continue;  // absent
            const Ze_Variant v = RandomValue(rng, pick == 1 ? 6 + static_cast<int>(rng() % 2) : t);
            ds.SetColumnNF(r, 1 + t, &v);
        }
        if (rng() % 8 != 0) {
            const Ze_Variant v = RandomValue(rng, static_cast<int>(rng() % kKinds));
            ds.SetColumnNF(r, 7, &v);
        }
    }
    return ds;
}

// A sort text of one to three random keys, and the columns and directions
// it names.
struct Keys {
    std::u16string text;
    std::vector<int> cols;
    std::vector<int> dirs;
};

Keys RandomKeys(std::mt19937& rng, const Ze_Dataset& ds, int ascending) {
    static const char16_t* const kIds[] = {u"t0", u"t1", u"t2", u"t3", u"t4", u"t5", u"mixed"};
    Keys keys;
    const int count = 1 + static_cast<int>(rng() % 3);
    for (int k = 0; k < count; ++k) {
        const char16_t* id = kIds[rng() % 7];
        const unsigned dir = rng() % 3;  // 0: the default, 1: :A, 2: :D
        if (k > 0)
            keys.text += u',';
        keys.text += id;
        keys.text += dir == 1 ? u":A" : (dir == 2 ? u":D" : u"");
        keys.cols.push_back(ds.GetColIndex(Ze_WString(id)));
        keys.dirs.push_back(dir == 1 ? 1 : (dir == 2 ? -1 : (ascending == 1 ? 1 : -1)));
    }
    return keys;
}

// The physical rows in the order Sort leaves them, by the numbers of column 0.
std::vector<int> SortedRows(const Ze_Dataset& ds) {
    std::vector<int> rows;
    for (int r = 0; r < ds.GetRowCountNF(); ++r)
        rows.push_back(ds.GetColumnNF(r, kSeqCol)->ToInteger());
    return rows;
}

TEST(DatasetSortOrder, MatchesTheRecordByRecordComparison) {
    std::mt19937 rng(20240611);
    for (int round = 0; round < 120; ++round) {
        const int rows = round < 100 ? static_cast<int>(rng() % 60) : 2000;
        Reference ds = RandomDataset(rng, rows);
        const int ascending = static_cast<int>(rng() % 2);
        const Keys keys = RandomKeys(rng, ds, ascending);
        const std::vector<int> expected = ReferenceOrder(ds, keys.cols, keys.dirs);

        ASSERT_EQ(ds.Sort(keys.text.c_str(), ascending), 0);
        ASSERT_EQ(SortedRows(ds), expected)
            << "round " << round << " keys " << std::string(keys.text.begin(), keys.text.end());
    }
}

// Texts of up to four chunks of four characters, most of them sharing one
// or two whole chunks, some ending exactly at a chunk's end.
Ze_Variant ChunkedText(std::mt19937& rng) {
    static const char16_t* const kStems[] = {u"", u"abcd", u"abcdabcd", u"abc\xffff", u"abcdabc"};
    static const char16_t kUnits[] = {u'a', u'b', u'\x8000', u'\xffff'};
    std::u16string text = kStems[rng() % 5];
    const int extra = static_cast<int>(rng() % 9);
    for (int i = 0; i < extra; ++i)
        text += kUnits[rng() % 4];
    return Ze_Variant(text.c_str());
}

// A value at the edges of the ordering words of the given kind; a value that
// is not a number only when notNumbers is set.
Ze_Variant EdgeValue(std::mt19937& rng, int kind, bool notNumbers) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const bool nan = notNumbers && rng() % 6 == 0;
    switch (kind) {
    case 0: return ChunkedText(rng);
    case 1: {
        static const int kInts[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX};
        return Ze_Variant(kInts[rng() % 6]);
    }
    case 2: {
        static const double kDoubles[] = {-kInf, -1e300, -0.5, -0.0, 0.0, 1e-300, 2.5, kInf};
        return Ze_Variant(nan ? std::nan("") : kDoubles[rng() % 8]);
    }
    case 3: {
        static const std::int64_t kCounts[] = {INT64_MIN + 1, -10000, -1, 0, 1, INT64_MAX};
        Ze_Currency currency;
        currency.SetValue(kCounts[rng() % 6]);
        return Ze_Variant(currency);
    }
    case 4: return Ze_Variant(Ze_DateTime(nan ? std::nan("") : static_cast<double>(rng() % 5) - 2.5));
    default: return RandomValue(rng, kind);  // binary, null, empty
    }
}

// Column 0 numbers the rows; columns 1..5 hold one kind each, with blanks and
// absent cells; column 6 mixes every kind.
Reference EdgeDataset(std::mt19937& rng, int rows, bool notNumbers) {
    Reference ds = WithColumns(5);
    for (int r = 0; r < rows; ++r) {
        ds.AppendRow(0);
        ds.SetColumnNF(r, kSeqCol, r);
        for (int c = 1; c <= 6; ++c) {
            const unsigned pick = rng() % 12;
            if (pick == 0)
                continue;  // absent
            const int kind =
                c == 6 ? static_cast<int>(rng() % kKinds) : (pick == 1 ? 6 + static_cast<int>(rng() % 2) : c - 1);
            const Ze_Variant v = EdgeValue(rng, kind, notNumbers);
            ds.SetColumnNF(r, c, &v);
        }
    }
    return ds;
}

TEST(DatasetSortOrder, EdgeValuesMatchTheRecordByRecordComparison) {
    static const char16_t* const kIds[] = {u"t0", u"t1", u"t2", u"t3", u"t4", u"mixed"};
    std::mt19937 rng(20251215);
    for (int round = 0; round < 80; ++round) {
        const int rows = round % 10 == 9 ? 3000 : static_cast<int>(rng() % 200);
        const bool notNumbers = round % 4 == 3;
        Reference ds = EdgeDataset(rng, rows, notNumbers);
        const int ascending = static_cast<int>(rng() % 2);
        Keys keys;
        const int count = 1 + static_cast<int>(rng() % 4);
        for (int k = 0; k < count; ++k) {
            const char16_t* id = kIds[rng() % 6];
            const bool descending = rng() % 2 == 0;
            keys.text += k > 0 ? u"," : u"";
            keys.text += id;
            keys.text += descending ? u":D" : u"";
            keys.cols.push_back(ds.GetColIndex(Ze_WString(id)));
            keys.dirs.push_back(descending ? -1 : (ascending == 1 ? 1 : -1));
        }
        const std::vector<int> expected = ReferenceOrder(ds, keys.cols, keys.dirs);

        ASSERT_EQ(ds.Sort(keys.text.c_str(), ascending), 0);
        ASSERT_EQ(SortedRows(ds), expected)
            << "round " << round << " keys " << std::string(keys.text.begin(), keys.text.end());
    }
}

}  // namespace
