// The file a module name stands for in a directory, and the check that a
// module name is a plain base name.
#include "module_path.h"

namespace ze_frame {
namespace {

bool IsSeparator(char16_t c) {
    return c == u'/' || c == u'\\';
}

}  // namespace

Ze_WString ModuleFilePath(const char16_t* dir, const char16_t* name) {
    Ze_WString path(dir);
    const int length = path.GetLength();
    if (length > 0 && !IsSeparator(path[length - 1]))
        path += u'/';
    path += name;
    if (name == nullptr || Ze_WString(name).Find(u'.') < 0)
        path += kModuleExtension;
    return path;
}

bool IsPlainModuleName(const char16_t* name) {
    if (name == nullptr || *name == 0)
        return false;
    for (const char16_t* p = name; *p != 0; ++p) {
        if (IsSeparator(*p))
            return false;
        if (p[0] == u'.' && p[1] == u'.')
            return false;
    }
    return true;
}

}  // namespace ze_frame
