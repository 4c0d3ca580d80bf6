// The settings of one secured adapter that a transfer reads. The adapter
// keeps them as its properties on the user-interface thread and hands each
// transport object a copy when it is made, so a worker never reads a value
// the user-interface thread is changing.
#pragma once

#include <string>

#include "ze_string.h"

struct XecureAdpSettings {
    int timeout = 30;  // seconds per receive
    int retry = 1;     // connection attempts
    Ze_WString agent;
    Ze_WString logDir;
    unsigned int codePage = 0;  // 0 until SetAttribute settles it
    Ze_WString scriptPath;
    int xmlFormat = 1;
    int useCache = 1;
    int compress = 0;
    int sync = 1;
    int useWaitCursor = 0;
    Ze_WString gateAddress = u"0";  // "0" and empty: no address
    int endSession = 0;
    Ze_WString method;
    int queryEnciphering = 0;
    std::string postData = "0";  // 8-bit; "0" and empty: not set
    Ze_WString showText;
    int showFlag = 1;
    int showLeft = 0;
    int showTop = 0;
    Ze_WString gatewayServer;
    int gatewayPort = 0;
    int gatewayOn = 0;  // 1 once GWServer was set non-empty; never cleared

    bool HasGateAddress() const { return !gateAddress.IsEmpty() && gateAddress.Compare(u"0") != 0; }
    bool HasPostData() const { return !postData.empty() && postData != "0"; }
};
