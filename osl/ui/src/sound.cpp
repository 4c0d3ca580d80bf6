// Sounds are recorded, not played: the device's sounds have no host
// counterpart, and tests read the record.
#include "osl/ui/sound.h"
#include "osl/kernel/annotated_mutex.h"

namespace osl {
namespace {

struct SoundLog {
    Mutex mutex;
    std::vector<SoundRecord> records ZE_GUARDED_BY(mutex);
};

SoundLog& Log() {
    static SoundLog log;
    return log;
}

BOOL Record(LPCWSTR sound, UINT flags) {
    SoundLog& log = Log();
    MutexLock lock(log.mutex);
    log.records.push_back(SoundRecord{sound ? std::u16string(sound) : std::u16string(), flags});
    return TRUE;
}

}  // namespace

BOOL sndPlaySound(LPCWSTR sound, UINT flags) {
    return Record(sound, flags);
}

BOOL PlaySound(LPCWSTR sound, HINSTANCE, DWORD flags) {
    return Record(sound, flags);
}

BOOL MessageBeep(UINT type) {
    return Record(nullptr, type);
}

std::vector<SoundRecord> RecordedSounds() {
    SoundLog& log = Log();
    MutexLock lock(log.mutex);
    return log.records;
}

}  // namespace osl
