// The device as the program reports it to the cache manager (whose
// SetDeviceInfo builds the agent text from it): a name and the screen's
// size as text. The name is the platform's type text; a
// platform that gives none is named by its screen size, from the few
// devices the program knows.
#pragma once

#include "ze_string.h"

struct Ze_DeviceIdentity {
    Ze_WString name;        // "Palm PC2", "Jupiter", ...
    Ze_WString resolution;  // width "x" height: "240x320"
};

// platformType as given when not empty; else by width and height: 800 by
// 480 "nexio", 640 by 480 "Jupiter", 240 by 320 "Palm PC2", any other
// "Unknown".
Ze_DeviceIdentity MakeDeviceIdentity(const Ze_WString& platformType, int width, int height);
