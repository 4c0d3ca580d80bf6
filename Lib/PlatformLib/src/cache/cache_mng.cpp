// Construction and teardown of the cache manager: the device defaults that
// name the device sub-directory until the program reports its device, and
// the requests that still live when it goes.
#include "ze_cachemng.h"

Ze_CacheMng::Ze_CacheMng() {
    SetDeviceInfo(Ze_WString(u"Palm PC2"), Ze_WString(u"240x320"));
}

Ze_CacheMng::~Ze_CacheMng() {
    Clear();
}
