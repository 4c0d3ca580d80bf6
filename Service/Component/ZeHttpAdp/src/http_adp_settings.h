// The settings of one HTTP adapter that a transfer reads. The adapter keeps
// them as its properties on the user-interface thread and hands each
// transport object a copy when it is made, so a worker never reads a value
// the user-interface thread is changing.
#pragma once

#include "ze_string.h"

struct HttpAdpSettings {
    int timeout = 30;  // seconds per receive
    int retry = 1;     // connection attempts
    Ze_WString agent;
    unsigned int codePage = 0;  // 0 until SetAttribute settles it
    Ze_WString scriptPath;
    int xmlFormat = 1;
    int useCache = 1;
    int compress = 0;
    Ze_WString gatewayServer;
    int gatewayPort = 0;
    int sync = 0;
    int gatewayOn = 0;  // 1 once GWServer was set non-empty; never cleared
};
