// The argument record of a communication call and the protocol object's
// destructor: the pieces of the adapter contract that hold no behaviour.
#include "ze_codepage.h"
#include "ze_protocoladp.h"

ComAdaptorArg::ComAdaptorArg() : codePage(ZeGetLocaleCP()) {}

ComAdaptorArg::~ComAdaptorArg() = default;

Ze_ProtocolObject::~Ze_ProtocolObject() = default;
