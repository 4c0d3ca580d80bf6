// The checks every worker half makes before it touches a request.
#pragma once

#include "ze_commparam.h"

// 1 when the request can run; otherwise 0 with the missing object reported
// in result (and in the request's result when there is a request).
int ZeCheckWorkerRequest(Ze_CommParam* request, Ze_Result& result);
