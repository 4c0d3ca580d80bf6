// A fresh device root below /tmp for one test, removed afterwards.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

// Gives a test a device root of its own: the constructor makes a folder with mkdtemp and points
// ZE_DEVICE_ROOT at it, and the destructor unsets the variable and deletes the folder. The
// variable is shared by the whole process, so two of these must not live at once.
class TempDeviceRoot {
public:
    TempDeviceRoot() {
        char pattern[] = "/tmp/oslsys-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        path_ = made != nullptr ? made : "";
        ::setenv("ZE_DEVICE_ROOT", path_.c_str(), 1);
    }
    ~TempDeviceRoot() {
        ::unsetenv("ZE_DEVICE_ROOT");
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the same folder a second time.
    TempDeviceRoot(const TempDeviceRoot&) = delete;
    TempDeviceRoot& operator=(const TempDeviceRoot&) = delete;

    const std::string& path() const { return path_; }
    std::string host(const std::string& relative) const { return path_ + "/" + relative; }

    // Writes a host file below the root (directories made as needed).
    void write(const std::string& relative, const std::string& content, bool executable = false) const {
        const std::filesystem::path file = host(relative);
        std::filesystem::create_directories(file.parent_path());
        // The unnamed stream closes at the end of this statement, before the mode changes or the
        // caller reads the file.
        std::ofstream(file, std::ios::binary) << content;
        if (executable)
            ::chmod(file.c_str(), 0755);
    }

    std::string read(const std::string& relative) const {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(host(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool exists(const std::string& relative) const { return std::filesystem::exists(host(relative)); }

private:
    std::string path_;
};
