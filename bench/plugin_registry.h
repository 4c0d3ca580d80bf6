// The component plug-ins a benchmark's form uses: the application's
// registry, in which each tag is served by its component type, and the
// load of each plug-in library from the output folder, recorded as serving
// its type.
#pragma once

#include <span>

#include "ze_domelement.h"
#include "ze_platformglobal.h"

namespace bench {

struct PluginTag {
    const char16_t* tag;
    const char16_t* module;
    const char16_t* type;
};

inline Ze_DOMElement PluginRegistry(std::span<const PluginTag> tags) {
    Ze_DOMElement registry;
    registry.tag = u"Container";
    for (const PluginTag& served : tags) {
        Ze_DOMElement entry;
        entry.tag = u"Component";
        entry.attrs.AddStr(Ze_WString(u"Id"), Ze_WString(served.tag), 0);
        entry.attrs.AddStr(Ze_WString(u"Name"), Ze_WString(served.type), 0);
        entry.attrs.AddStr(Ze_WString(u"Module"), Ze_WString(served.type), 0);
        registry.children.Add(entry, nullptr);
    }
    return registry;
}

inline void LoadPlugins(const Ze_WString& folder, std::span<const PluginTag> tags) {
    for (const PluginTag& served : tags)
        (void)GetPlatformGlobalMng()->LoadComponentDll(folder, Ze_WString(u"1000"), Ze_WString(),
                                                       Ze_WString(served.module), Ze_WString(served.type));
}

}  // namespace bench
