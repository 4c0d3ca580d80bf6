// The settings of one secured adapter that a transfer reads: those of every
// HTTP-carried adapter (threading on by default here) and the secured
// channel's own.
#pragma once

#include <string>

#include "ze_net_adapter.h"
#include "ze_string.h"

struct XecureAdpSettings : Ze_NetAdpSettings {
    XecureAdpSettings() { sync = 1; }

    Ze_WString logDir;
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

    bool HasGateAddress() const { return !gateAddress.IsEmpty() && gateAddress.Compare(u"0") != 0; }
    bool HasPostData() const { return !postData.empty() && postData != "0"; }
};
