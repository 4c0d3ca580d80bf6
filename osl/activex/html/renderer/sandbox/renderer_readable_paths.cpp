// The renderer's readable paths, asked of fontconfig and the dynamic loader
// rather than guessed: a machine may keep its fonts, its caches and the
// program's libraries anywhere. A library is readable by its file, never
// by its folder: beside it may lie the program and its device folder.
#include "renderer_readable_paths.h"

#include <fontconfig/fontconfig.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "renderer_sanitizer.h"

namespace osl::renderer {

namespace {

using StrList = std::unique_ptr<FcStrList, decltype(&FcStrListDone)>;

void AddAll(StrList list, std::vector<std::string>& paths) {
    if (list == nullptr)
        return;
    while (const FcChar8* path = FcStrListNext(list.get()))
        paths.emplace_back(reinterpret_cast<const char*>(path));
}

// The fonts found in the font folders lie beneath them, but for a font
// file that is a link, which may lead anywhere; a font the program added
// by itself may lie anywhere too.
enum class FontFiles { kLinks, kAll };

void AddFontFiles(FcFontSet* fonts, FontFiles which, std::vector<std::string>& paths) {
    if (fonts == nullptr)
        return;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        const char* path = reinterpret_cast<const char*>(file);
        struct stat info {};
        if (which == FontFiles::kAll || (lstat(path, &info) == 0 && S_ISLNK(info.st_mode)))
            paths.emplace_back(path);
    }
}

void AddFontconfigPaths(std::vector<std::string>& paths) {
    FcConfig* config = FcConfigGetCurrent();
    if (config == nullptr)
        return;
    AddAll(StrList(FcConfigGetConfigFiles(config), &FcStrListDone), paths);
    AddAll(StrList(FcConfigGetConfigDirs(config), &FcStrListDone), paths);
    AddAll(StrList(FcConfigGetFontDirs(config), &FcStrListDone), paths);
    AddAll(StrList(FcConfigGetCacheDirs(config), &FcStrListDone), paths);
    AddFontFiles(FcConfigGetFonts(config, FcSetSystem), FontFiles::kLinks, paths);
    AddFontFiles(FcConfigGetFonts(config, FcSetApplication), FontFiles::kAll, paths);
}

// The file of every object loaded (the program itself, named "", and the
// kernel's vDSO, named without a folder, are no files to read).
void AddLoadedObjects(std::vector<std::string>& paths) {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            if (name.find('/') != std::string::npos)
                static_cast<std::vector<std::string>*>(data)->push_back(name);
            return 0;
        },
        &paths);
}

std::string Canonical(const std::string& path) {
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return path;
    std::string text = resolved;
    std::free(resolved);
    return text;
}

bool Beneath(const std::string& path, const std::string& folder) {
    return folder == "/" || path == folder || (path.starts_with(folder) && path[folder.size()] == '/');
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The renderer's own folder, beside the program's libraries.
std::string OwnFolder() {
    const std::string program = Canonical("/proc/self/exe");
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : program.substr(0, slash);
}

// Where the program keeps its device: its setting, else "device" in the
// working folder.
std::string DeviceRoot() {
    const char* setting = std::getenv("ZE_DEVICE_ROOT");
    return setting != nullptr && *setting != '\0' ? setting : "device";
}

// The sanitizer reads its suppression files when it checks for leaks at
// exit; sanitizer builds let it.
void AddSanitizerSuppressions(std::vector<std::string>& paths) {
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
        const char* options = std::getenv(name);
        const std::string text = options != nullptr ? options : "";
        constexpr std::string_view kKey = "suppressions=";
        for (std::size_t at = text.find(kKey); at != std::string::npos; at = text.find(kKey, at + 1)) {
            if (at != 0 && text[at - 1] != ':' && text[at - 1] != ' ')
                continue;
            const std::size_t start = at + kKey.size();
            paths.push_back(text.substr(start, text.find_first_of(": ", start) - start));
        }
    }
}

}  // namespace

std::vector<std::string> RendererReadablePaths() {
    std::vector<std::string> paths{"/proc/self", "/dev/null", "/dev/urandom"};
    AddFontconfigPaths(paths);
    AddLoadedObjects(paths);
    if (kSanitizerRuntime)
        AddSanitizerSuppressions(paths);
    return WithoutProtectedPlaces(paths, {OwnFolder(), Canonical(".")}, DeviceRoot());
}

std::vector<std::string> WithoutProtectedPlaces(const std::vector<std::string>& paths,
                                                const std::vector<std::string>& kept, const std::string& deviceRoot) {
    std::vector<std::string> places;
    for (const std::string& place : kept)
        places.push_back(Canonical(place));
    const std::string device = Canonical(deviceRoot);
    places.push_back(device);
    std::vector<std::string> allowed;
    for (const std::string& path : paths) {
        const std::string canonical = Canonical(path);
        const bool holdsAPlace =
            IsFolder(canonical) && std::any_of(places.begin(), places.end(),
                                               [&](const std::string& place) { return Beneath(place, canonical); });
        if (!holdsAPlace && !Beneath(canonical, device))
            allowed.push_back(canonical);
    }
    std::sort(allowed.begin(), allowed.end());
    allowed.erase(std::unique(allowed.begin(), allowed.end()), allowed.end());
    return allowed;
}

}  // namespace osl::renderer
