// The request engine's few calls into a protocol object, kept in one place
// so that the rest of the engine needs only the object's name.
#pragma once

class Ze_ProtocolObject;

// Asks the object to end its transfer soon; the worker then returns.
void ZeStopProtocolObject(Ze_ProtocolObject& object);
