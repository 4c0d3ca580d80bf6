// Arbitrary bytes handed to a provider as a transaction buffer. The first
// byte is the offset at which the variables, then the dataset, are read
// (it may lie beyond the buffer). Whatever was read must be written back at
// the same offset with the buffer ending right behind it, and read back to
// the same size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ze_provider.h"

namespace {

void CheckVariables(Ze_Provider& provider, const Ze_Buffer& input, long offset) {
    if (provider.LoadVarList(input, offset) <= offset)
        return;
    Ze_Buffer written(input);
    long length = 0;
    const long end = provider.SaveVarList(written, length, offset);
    if (end != offset + length || written.GetLength() != (length > 0 ? end : input.GetLength()))
        std::abort();
    Ze_Provider back;
    if (length > 0 && back.LoadVarList(written, offset) != end)
        std::abort();
}

void CheckDataset(Ze_Provider& provider, const Ze_Buffer& input, long offset) {
    if (provider.LoadDataset(input, offset) <= offset)
        return;
    const Ze_Dataset* loaded = provider.GetDataset(u"tempdata");
    if (loaded == nullptr)
        std::abort();
    Ze_Buffer written(input);
    long length = 0;
    const long end = provider.SaveDataset(u"tempdata", written, length, offset);
    if (end != offset + length)
        std::abort();
    if (length == 0)
        return;
    Ze_Provider back;
    if (back.LoadDataset(written, offset) != end)
        std::abort();
    const Ze_Dataset* reread = back.GetDataset(u"tempdata");
    if (reread == nullptr || reread->GetRowCountNF() != loaded->GetRowCountNF())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const long offset = data[0];
    const Ze_Buffer input(data + 1, static_cast<long>(size - 1));
    Ze_Provider provider;
    CheckVariables(provider, input, offset);
    CheckDataset(provider, input, offset);
    return 0;
}
