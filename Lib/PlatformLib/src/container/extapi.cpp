// The extension service base: its destructor lives here so that the
// class's run-time type information is the platform library's own.
#include "ze_extapi.h"

Ze_ExtAPI::~Ze_ExtAPI() = default;

Ze_ExtAPI* ZeAsExtAPI(Ze_Service* service) {
    if (service == nullptr || service->GetTypeName().CompareNoCase(u"EXTAPIMODULE") != 0)
        return nullptr;
    return static_cast<Ze_ExtAPI*>(service);
}
