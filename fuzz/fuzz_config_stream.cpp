// Arbitrary bytes read as the binary stream of a configuration. A refused
// stream leaves no sections; a read one is written and read back with the
// same sections and items.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ze_config.h"

namespace {

int ItemCount(const Ze_Config& config) {
    int items = 0;
    for (int s = 0; s < config.Count(); ++s)
        items += config[s].Count();
    return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Ze_Config config;
    config.SetItem(u"held", u"k", u"v");
    const int sections = config.LoadFromStream(Ze_Buffer(data, static_cast<long>(size)));
    if (sections < 0) {
        if (config.Count() != 0)
            std::abort();  // a refused stream left sections
        return 0;
    }
    Ze_Buffer stream;
    config.SaveToStream(stream);
    Ze_Config back;
    if (back.LoadFromStream(stream) != sections || ItemCount(back) != ItemCount(config))
        std::abort();
    return 0;
}
