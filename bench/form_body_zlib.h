// What the cache benchmarks compare against: a form body of a given size
// and the plain way of keeping it, a zlib file read back and inflated. The
// body is repeated component elements with varying ids, positions and
// captions, so that it compresses as a real form does.
#pragma once

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

inline std::string BenchFormBody(std::size_t size) {
    std::mt19937 rng(77);
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<window id=\"main\" width=\"240\" height=\"320\">\n";
    for (int i = 0; s.size() < size; ++i)
        s += "  <button id=\"btn" + std::to_string(i) + "\" left=\"" + std::to_string(rng() % 240) + "\" top=\"" +
             std::to_string(rng() % 320) + "\" width=\"60\" height=\"20\" text=\"Item " + std::to_string(rng() % 1000) +
             "\" onclick=\"btn_OnClick\"/>\n";
    s.resize(size);
    return s;
}

// A body deflated into a file at path once; Read opens, reads and inflates
// it, answering the inflated length (-1 on failure).
class BenchZlibFile {
public:
    BenchZlibFile(std::string path, const std::string& body) : m_path(std::move(path)), m_size(body.size()) {
        uLongf packedSize = compressBound(body.size());
        std::vector<unsigned char> packed(packedSize);
        compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(body.data()), body.size(), 6);
        std::ofstream(m_path, std::ios::binary)
            .write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packedSize));
    }

    long Read() const {
        std::FILE* file = std::fopen(m_path.c_str(), "rb");
        if (file == nullptr)
            return -1;
        std::vector<unsigned char> packed(static_cast<std::size_t>(std::filesystem::file_size(m_path)));
        const std::size_t read = std::fread(packed.data(), 1, packed.size(), file);
        std::fclose(file);
        std::vector<unsigned char> out(m_size);
        uLongf outSize = out.size();
        if (uncompress(out.data(), &outSize, packed.data(), read) != Z_OK)
            return -1;
        return static_cast<long>(outSize);
    }

private:
    std::string m_path;
    std::size_t m_size;
};
