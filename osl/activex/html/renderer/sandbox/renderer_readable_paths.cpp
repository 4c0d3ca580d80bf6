// The renderer's readable paths, asked of fontconfig and the dynamic loader
// rather than guessed: a machine may keep its fonts, its caches and the
// program's libraries anywhere.
#include "renderer_readable_paths.h"

#include <fontconfig/fontconfig.h>
#include <link.h>
#include <sys/stat.h>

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
    std::vector<std::string> paths{"/usr/lib",   "/usr/lib64", "/lib",        "/lib64",
                                   "/proc/self", "/dev/null",  "/dev/urandom"};
    AddFontconfigPaths(paths);
    AddLoadedObjectFolders(paths);
    if (kSanitizerRuntime)
        AddSanitizerSuppressions(paths);
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

}  // namespace osl::renderer
