// One protocol adapter as its wrapper holds it: made through the library
// the platform manager lists under the protocol's name, and the adapter's
// operations forwarded to it.
#include "ze_protocoladpwrap.h"

Ze_ProtocolAdpWrap::~Ze_ProtocolAdpWrap() = default;
