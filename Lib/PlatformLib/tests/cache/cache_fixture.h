// A cache manager over a fresh device root of its own (removed afterwards),
// with the cache directory "\Cache", and helpers that look at the host
// files behind device paths, for the tests of the cache files.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ze_buffer.h"
#include "ze_cachemng.h"

// Gives a test its own host directory as the device root and a cache manager whose base directory
// lies below it, plus helpers that turn text into buffers and buffers into text or hex. The
// constructor publishes the directory through ZE_DEVICE_ROOT, and Host, Put, Get and Exists
// resolve names below the same root_. The variable belongs to the whole process, so two fixtures
// must not be alive at once.
inline std::string ToHex(const Ze_Buffer& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (long i = 0; i < bytes.GetLength(); ++i) {
        hex += kDigits[bytes.GetAt(i) >> 4];
        hex += kDigits[bytes.GetAt(i) & 0xF];
    }
    return hex;
}

inline Ze_Buffer Bytes(const std::string& text) {
    return Ze_Buffer(reinterpret_cast<const unsigned char*>(text.data()), static_cast<long>(text.size()));
}

inline std::string Text(const Ze_Buffer& bytes) {
    return bytes.GetLength() > 0
               ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(bytes.GetLength()))
               : std::string();
}

class CacheFixture : public ::testing::Test {
protected:
    CacheFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zecache-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's own writable
        // buffer.
        const char* made = ::mkdtemp(pattern.data());
        root_ = made != nullptr ? made : "";
        ::setenv("ZE_DEVICE_ROOT", root_.c_str(), 1);
        cache_.SetBaseDir(Ze_WString(u"\\Cache"));
    }
    ~CacheFixture() override {
        ::unsetenv("ZE_DEVICE_ROOT");
        // With an error code, remove_all reports a failed removal there instead of throwing out of
        // the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::filesystem::path Host(const std::string& relative) const { return root_ / relative; }
    void Put(const std::string& relative, const std::string& content) const {
        std::filesystem::create_directories(Host(relative).parent_path());
        // The temporary stream closes at the end of this statement, so the content is written out
        // when Put returns.
        std::ofstream(Host(relative), std::ios::binary) << content;
    }
    std::string Get(const std::string& relative) const {
        std::ifstream in(Host(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(Host(relative)); }

    std::filesystem::path root_;
    Ze_CacheMng cache_;
};
