// Arbitrary bytes read as the stored text form of a result. The first byte
// picks the code page; a text read as UTF-8 must survive a second Save and
// Load unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ze_result.h"
#include "ze_text.h"

namespace {

constexpr unsigned int kCodePages[] = {0, 1252, 949, 932, 65001};

bool SameMessages(const Ze_Result& a, const Ze_Result& b) {
    if (a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); ++i) {
        if (a[i].code != b[i].code || a[i].args.Count() != b[i].args.Count())
            return false;
        for (int k = 0; k < a[i].args.Count(); ++k)
            if (ze_strcmpW(a[i].args[k], b[i].args[k]) != 0)
                return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const unsigned int codePage = kCodePages[data[0] % (sizeof(kCodePages) / sizeof(kCodePages[0]))];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    Ze_Result result(-1);
    result.AddMsg(-1, u"held");
    const int count = result.Load(text.c_str(), data[0] & 0x80, codePage);
    if (count < 0 && result.Count() != 1)
        std::abort();  // damaged text changed the result
    if (count < 0 || codePage != 65001)
        return 0;

    Ze_AString saved;
    if (result.Save(saved, codePage) < 0)
        std::abort();
    Ze_Result again;
    if (again.Load(saved, 0, codePage) != result.Count() || !SameMessages(result, again))
        std::abort();
    return 0;
}
