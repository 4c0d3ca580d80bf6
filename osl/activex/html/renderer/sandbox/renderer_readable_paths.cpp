// The renderer's readable paths, asked of fontconfig and the dynamic loader
// rather than guessed: a machine may keep its fonts, its caches and the
// program's libraries anywhere.
#include "renderer_readable_paths.h"

#include <fontconfig/fontconfig.h>
#include <limits.h>
#include <link.h>
#include <stdlib.h>

#include <algorithm>
#include <memory>

namespace osl::renderer {

namespace {

using StrList = std::unique_ptr<FcStrList, decltype(&FcStrListDone)>;

void AddAll(StrList list, std::vector<std::string>& paths) {
    if (list == nullptr)
        return;
    while (const FcChar8* path = FcStrListNext(list.get()))
        paths.emplace_back(reinterpret_cast<const char*>(path));
}

// Font files are listed one by one as well as their folders: a font found
// through a link may lie outside every font folder.
void AddFontFiles(FcFontSet* fonts, std::vector<std::string>& paths) {
    if (fonts == nullptr)
        return;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            paths.emplace_back(reinterpret_cast<const char*>(file));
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
    AddFontFiles(FcConfigGetFonts(config, FcSetSystem), paths);
    AddFontFiles(FcConfigGetFonts(config, FcSetApplication), paths);
}

// The folder of every object loaded: the program's own libraries may lie
// beside it rather than in the system's folders.
void AddLoadedObjectFolders(std::vector<std::string>& paths) {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            const std::size_t slash = name.rfind('/');
            if (slash != std::string::npos && slash > 0)
                static_cast<std::vector<std::string>*>(data)->push_back(name.substr(0, slash));
            return 0;
        },
        &paths);
}

std::string RealPath(const std::string& path) {
    const std::unique_ptr<char, decltype(&free)> real(realpath(path.c_str(), nullptr), &free);
    return real != nullptr ? std::string(real.get()) : std::string();
}

bool IsBeneath(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.starts_with(folder) &&
           (folder.ends_with('/') || path[folder.size()] == '/');
}

// Resolves links, drops what does not exist and what lies beneath another
// path of the list. The root itself is never allowed as a whole.
std::vector<std::string> Normalised(const std::vector<std::string>& paths) {
    std::vector<std::string> real;
    for (const std::string& path : paths) {
        std::string resolved = RealPath(path);
        if (!resolved.empty() && resolved != "/")
            real.push_back(std::move(resolved));
    }
    std::sort(real.begin(), real.end());
    real.erase(std::unique(real.begin(), real.end()), real.end());
    std::vector<std::string> kept;
    for (const std::string& path : real)
        if (std::none_of(kept.begin(), kept.end(), [&](const std::string& folder) { return IsBeneath(path, folder); }))
            kept.push_back(path);
    return kept;
}

}  // namespace

std::vector<std::string> RendererReadablePaths() {
    std::vector<std::string> paths{"/usr/lib",   "/usr/lib64", "/lib",        "/lib64",
                                   "/proc/self", "/dev/null",  "/dev/urandom"};
    AddFontconfigPaths(paths);
    AddLoadedObjectFolders(paths);
    return Normalised(paths);
}

}  // namespace osl::renderer
