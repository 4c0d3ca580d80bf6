// A fresh device root below /tmp for the tests of one program, removed
// afterwards, with helpers to look at the host files behind device paths.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Makes a new directory under /tmp, publishes it in ZE_DEVICE_ROOT while the object lives, then
// unsets the variable and deletes the tree. The file helpers go through Host, so they act on that
// same tree. The variable belongs to the whole process, so two objects must not overlap in one
// program.
class TempDeviceRoot {
public:
    TempDeviceRoot() {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array.
        char pattern[] = "/tmp/zefiles-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        root_ = made != nullptr ? made : "";
        ::setenv("ZE_DEVICE_ROOT", root_.c_str(), 1);
    }
    ~TempDeviceRoot() {
        ::unsetenv("ZE_DEVICE_ROOT");
        // The error_code overload reports failure without a filesystem exception, which would end
        // the program if it left a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempDeviceRoot(const TempDeviceRoot&) = delete;
    TempDeviceRoot& operator=(const TempDeviceRoot&) = delete;

    // An absolute argument would replace the root instead of extending it.
    std::filesystem::path Host(const std::string& relative) const { return root_ / relative; }

    void Write(const std::string& relative, const std::string& content) const {
        const std::filesystem::path file = Host(relative);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(Host(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void MakeDir(const std::string& relative) const { std::filesystem::create_directories(Host(relative)); }
    bool IsDir(const std::string& relative) const { return std::filesystem::is_directory(Host(relative)); }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(Host(relative)); }

private:
    std::filesystem::path root_;
};
