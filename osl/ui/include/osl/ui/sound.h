// Sounds. The device plays none: each call is recorded and succeeds.
#pragma once

#include <string>
#include <vector>

#include "osl/types.h"

namespace osl {

inline constexpr UINT SND_SYNC = 0x0000;
inline constexpr UINT SND_ASYNC = 0x0001;
inline constexpr UINT SND_NODEFAULT = 0x0002;
inline constexpr UINT SND_LOOP = 0x0008;
inline constexpr UINT SND_FILENAME = 0x00020000;

inline constexpr UINT MB_SOUND_OK = 0x0000;

BOOL sndPlaySound(LPCWSTR sound, UINT flags);
inline BOOL sndPlaySoundW(LPCWSTR sound, UINT flags) {
    return sndPlaySound(sound, flags);
}
BOOL PlaySound(LPCWSTR sound, HINSTANCE module, DWORD flags);
inline BOOL PlaySoundW(LPCWSTR sound, HINSTANCE module, DWORD flags) {
    return PlaySound(sound, module, flags);
}
BOOL MessageBeep(UINT type);

struct SoundRecord {
    std::u16string sound;  // empty for a beep
    UINT flags = 0;
};
std::vector<SoundRecord> RecordedSounds();

}  // namespace osl
