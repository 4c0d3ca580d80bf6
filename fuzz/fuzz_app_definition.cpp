// The application definition given arbitrary bytes: reading answers a
// result and never crashes or reads outside them; a definition that fails
// leaves the application's groups as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ze_codepage.h"
#include "ze_platformglobal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Ze_PlatformGlobal* application = GetPlatformGlobalMng()->GetPlatformGlobal(u"fuzz-definition");
    const Ze_Buffer bytes(data, static_cast<long>(size));
    const unsigned int codePage = ZeGetLocaleCP();
    const int groupsBefore = application->GetAppGroupList().Count();
    const Ze_Result result = application->SetStream(u"http://host/app.xml", bytes, static_cast<int>(size));
    if (result.GetLastCode() < 0 && application->GetAppGroupList().Count() != groupsBefore)
        std::abort();
    (void)ZeSetLocaleCP(codePage);
    (void)GetPlatformGlobalMng()->DestroyPlatformGlobal(application);
    return 0;
}
