// The requester side of a request: only the name "User" changes how the
// engine treats its requests, so the test lives here once.
#include "ze_commbase.h"

int Ze_CommBase::IsUserRequest() const {
    return m_requestName.CompareNoCase(u"User") == 0 ? 1 : 0;
}
