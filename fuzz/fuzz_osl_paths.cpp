// Arbitrary bytes read as UTF-16 text and given to the platform layer as a
// device path, a directory search pattern and a command line; and as 8-bit
// text to the dotted-address reader.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "osl/files/device_path.h"
#include "osl/files/directory.h"
#include "osl/kernel/process.h"
#include "osl/net/winsock.h"

namespace {

// A device root with a few entries, made once per run and removed at exit.
struct FuzzRoot {
    std::string path;
    FuzzRoot() {
        char pattern[] = "/tmp/fuzz-osl-paths-XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            std::abort();
        path = pattern;
        ::setenv("ZE_DEVICE_ROOT", path.c_str(), 1);
        std::filesystem::create_directory(path + "/Temp");
        std::ofstream(path + "/Temp/File.txt") << "x";
    }
    ~FuzzRoot() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::string& deviceRoot() {
    static const FuzzRoot root;
    return root.path;
}

// A resolved path is the root or lies below it, without "." or ".." parts.
bool staysBelowRoot(const std::string& hostPath) {
    const std::string& root = deviceRoot();
    if (hostPath.compare(0, root.size(), root) != 0)
        return false;
    const std::string rest = hostPath.substr(root.size());
    if (!rest.empty() && rest[0] != '/')
        return false;
    std::size_t start = 1;
    while (start <= rest.size() && !rest.empty()) {
        const std::size_t end = std::min(rest.find('/', start), rest.size());
        const std::string part = rest.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    deviceRoot();
    std::u16string text(size / 2, u'\0');
    if (!text.empty())
        std::memcpy(text.data(), data, text.size() * 2);
    // The layer takes terminated text: stop at the first null unit.
    text.resize(std::u16string_view(text.c_str()).size());

    std::string hostPath;
    if (osl::ResolveDevicePath(text.c_str(), hostPath) == 0 && !staysBelowRoot(hostPath))
        std::abort();

    osl::WIN32_FIND_DATAW found;
    osl::HANDLE search = osl::FindFirstFileW(text.c_str(), &found);
    if (search != osl::INVALID_HANDLE_VALUE) {
        while (osl::FindNextFileW(search, &found)) {
        }
        osl::FindClose(search);
    }

    osl::SplitCommandLine(text.c_str());

    const std::string narrow(reinterpret_cast<const char*>(data), size);
    osl::inet_addr(narrow.c_str());
    return 0;
}
