// Dataset-like rows in XML, the input the container benchmark measures and
// the encoder's reference test checks, made in one place so both see the
// same bytes: repeated tags and column names, varying numbers, dates and
// names.
#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace ze_compress_sample {

inline std::vector<unsigned char> DatasetRows(std::size_t size) {
    static const char* const cities[] = {"Seoul", "Busan", "Incheon", "Daegu", "Gwangju", "Ulsan"};
    std::mt19937 rng(4242);
    std::string s =
        "<Dataset id=\"ds_sales\"><ColumnInfo><Column id=\"CODE\" type=\"STRING\" size=\"10\"/>"
        "<Column id=\"CITY\" type=\"STRING\" size=\"20\"/><Column id=\"AMOUNT\" type=\"DECIMAL\"/>"
        "<Column id=\"DAY\" type=\"DATE\"/></ColumnInfo>\r\n";
    while (s.size() < size) {
        s += "<Record><CODE>C" + std::to_string(100000 + rng() % 900000) + "</CODE><CITY>" + cities[rng() % 6] +
             "</CITY><AMOUNT>" + std::to_string(rng() % 1000000) + "." + std::to_string(rng() % 100) +
             "</AMOUNT><DAY>2026" + std::to_string(10 + rng() % 3) + std::to_string(10 + rng() % 18) +
             "</DAY></Record>\r\n";
    }
    s.resize(size);
    return std::vector<unsigned char>(s.begin(), s.end());
}

}  // namespace ze_compress_sample
