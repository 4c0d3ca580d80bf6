// Result codes the application object reports while it fetches, reads and
// re-reads its application definition and answers scripts. The texts live
// in the class library's message table.
#pragma once

// The definition could not be analysed (added after the reason).
inline constexpr int ze_ErrDefinitionUnreadable = static_cast<int>(0x83b03046);
// The download of a definition could not be started or did not finish.
inline constexpr int ze_ErrScriptInstall = static_cast<int>(0x83b03047);
// A definition without any application group (a warning without text).
inline constexpr int ze_WarnNoAppGroup = 0x13b04009;
// A script asked the application for a variable it does not have.
inline constexpr int ze_ErrUnknownAppVariable = static_cast<int>(0x83b03120);
// A script assigned to a name no variable list of the application holds.
inline constexpr int ze_ErrNoAppVariable = 1000;
