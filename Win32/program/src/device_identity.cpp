// Naming the device; see ze_device_identity.h.
#include "ze_device_identity.h"

namespace {

struct KnownScreen {
    int width;
    int height;
    const char16_t* name;
};

constexpr KnownScreen kKnownScreens[] = {
    {800, 480, u"nexio"},
    {640, 480, u"Jupiter"},
    {240, 320, u"Palm PC2"},
};

// Both sides must match in this order, so 640 by 480 gives "Jupiter" while 480 by 640 falls
// through to "Unknown".
Ze_WString NameByScreen(int width, int height) {
    for (const KnownScreen& screen : kKnownScreens)
        if (screen.width == width && screen.height == height)
            return screen.name;
    return u"Unknown";
}

}  // namespace

Ze_DeviceIdentity MakeDeviceIdentity(const Ze_WString& platformType, int width, int height) {
    Ze_DeviceIdentity device;
    // A platform type that is not empty wins whatever the screen; the table is consulted only
    // without one.
    device.name = platformType.IsEmpty() ? NameByScreen(width, height) : platformType;
    device.resolution.Format(u"%dx%d", width, height);
    return device;
}
