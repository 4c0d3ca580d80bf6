// Construction and teardown of the cache manager: the time it was made,
// the device defaults that name the device sub-directory until the program
// reports its device, and the requests that still live when it goes.
#include "ze_cachemng.h"

Ze_CacheMng::Ze_CacheMng() {
    (void)clock_gettime(CLOCK_REALTIME, &m_madeAt);
    SetDeviceInfo(Ze_WString(u"Palm PC2"), Ze_WString(u"240x320"));
}

Ze_CacheMng::~Ze_CacheMng() {
    Clear();
}
