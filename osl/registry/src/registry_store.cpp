// The process's registry: handles, the tree and its file, under one lock.
#include "registry_store_internal.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "osl/files/device_path.h"
#include "osl/files/replacing_file.h"
#include "osl/kernel/utf8.h"
#include "osl/registry/registry_text.h"
#include "registry_buffers_internal.h"

namespace osl {
namespace {

// Keeps the registry tree in memory and in a text file, with handles held as paths rather than as
// pointers into the tree. The store's calls take mutex_, turn a handle into a path with PathOf or
// KeyOf and look the key up in root_. Changes go through Rewrite, which edits a copy, writes it
// out and only then makes it the held tree. Opening a key and writing a batch call Load first to
// pick up the file's present content; the other calls use the tree already held.
std::u16string_view NameView(LPCWSTR name) {
    // Null and empty text both give the empty name: the unnamed value of a key or, as a path, the
    // key itself.
    return name == nullptr ? std::u16string_view() : TextView(name);
}

}  // namespace

std::string RegistryFilePath() {
    return GetDeviceRoot() + "/registry.txt";
}

RegistryStore& RegistryStore::Instance() {
    // Built on first use; the language lets only one thread construct it while others wait.
    static RegistryStore store;
    return store;
}

void RegistryStore::Load() {
    const std::string path = RegistryFilePath();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // A file that is there but cannot be read keeps what is held, so
        // that the next write does not replace it with nothing.
        std::error_code error;
        // Only a check that succeeds and finds nothing proves the file absent. When the check
        // itself fails, the file counts as present and is marked to be put aside.
        const bool missing = !std::filesystem::exists(path, error) && !error;
        if (missing)
            root_ = RegistryKey();
        keepFileAside_ = !missing;
        return;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bool damaged = false;
    root_ = ReadRegistryText(text, damaged);
    keepFileAside_ = damaged;
}

std::string DamagedRegistryFilePath() {
    return RegistryFilePath() + ".damaged";
}

void RegistryStore::KeepFileAside() {
    if (!keepFileAside_)
        return;
    // A file that could not be read whole is renamed, not copied: renaming
    // works even where the file itself cannot be read.
    std::error_code error;
    std::filesystem::rename(RegistryFilePath(), DamagedRegistryFilePath(), error);
    keepFileAside_ = false;
}

template <class Change>
LONG RegistryStore::Rewrite(Change&& change) {
    // Working on a copy costs a whole tree for each change, but an error from change or from the
    // write can then simply return, with root_ untouched.
    RegistryKey changed = root_;
    const LONG error = change(changed);
    if (error != ERROR_SUCCESS)
        return error;
    // Done after change has succeeded, so a refused change leaves the file where it is, and before
    // the write, which would otherwise replace the file to be kept.
    KeepFileAside();
    const DWORD written = WriteHostFileReplacing(RegistryFilePath(), WriteRegistryText(changed));
    if (written != ERROR_SUCCESS)
        return static_cast<LONG>(written);
    root_ = std::move(changed);
    return ERROR_SUCCESS;
}

// Only the handle is checked here. The path may name a key that has since been deleted, which
// KeyOf finds out.
bool RegistryStore::PathOf(HKEY key, KeyPath& path, LONG& error) {
    if (key == HKEY_CURRENT_USER) {
        path.clear();
        return true;
    }
    auto it = handles_.find(reinterpret_cast<std::uintptr_t>(key));
    if (it == handles_.end()) {
        error = ERROR_INVALID_HANDLE;
        return false;
    }
    path = it->second;
    return true;
}

// Walks the tree from the root on every call, because Load and Rewrite replace root_ and would
// leave a stored pointer dangling. For the same reason the result may be used only while the lock
// is held and before either of them runs.
const RegistryKey* RegistryStore::KeyOf(HKEY key, LONG& error) {
    KeyPath path;
    if (!PathOf(key, path, error))
        return nullptr;
    const RegistryKey* found = root_.Find(path);
    if (found == nullptr)
        error = ERROR_KEY_DELETED;
    return found;
}

LONG RegistryStore::Open(HKEY key, LPCWSTR subKey, bool create, HKEY* result, DWORD* disposition) {
    if (result == nullptr)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    MutexLock lock(mutex_);
    LONG error = ERROR_SUCCESS;
    KeyPath path;
    KeyPath below;
    if (!PathOf(key, path, error))
        return error;
    // The handle's own depth counts against the limit: below a key 510 names deep, subKey may have
    // 2 names. Stored paths have passed this check themselves, so the subtraction cannot wrap.
    if (!SplitKeyPath(NameView(subKey), REG_MAX_KEY_DEPTH - path.size(), below))
        return ERROR_INVALID_PARAMETER;
    // Loading comes before the lookup, so a key that is gone from the file is noticed here even if
    // the held tree still had it.
    Load();
    if (root_.Find(path) == nullptr)
        return ERROR_KEY_DELETED;
    path.insert(path.end(), below.begin(), below.end());
    const bool existed = root_.Find(path) != nullptr;
    if (!existed) {
        if (!create)
            return ERROR_FILE_NOT_FOUND;
        // AddSubkey answers the existing key where there is one, so only the missing tail of the
        // path is created, all of it in one write.
        error = Rewrite([&](RegistryKey& root) {
            RegistryKey* at = &root;
            for (const std::u16string& name : path)
                at = &at->AddSubkey(name);
            return ERROR_SUCCESS;
        });
        if (error != ERROR_SUCCESS)
            return error;
    }
    if (disposition != nullptr)
        *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    // Numbers only go up, 0x20000, then 0x20004 and so on, so a closed handle's number is not
    // given out again by this store.
    const std::uintptr_t handle = nextHandle_;
    nextHandle_ += 4;
    handles_.emplace(handle, std::move(path));
    *result = reinterpret_cast<HKEY>(handle);
    return ERROR_SUCCESS;
}

LONG RegistryStore::Close(HKEY key) {
    MutexLock lock(mutex_);
    // The predefined root has no entry in handles_, so closing it succeeds and changes nothing.
    if (key == HKEY_CURRENT_USER)
        return ERROR_SUCCESS;
    return handles_.erase(reinterpret_cast<std::uintptr_t>(key)) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegistryStore::QueryValue(HKEY key, LPCWSTR name, DWORD* type, BYTE* data, DWORD* size) {
    MutexLock lock(mutex_);
    LONG error = ERROR_SUCCESS;
    const RegistryKey* held = KeyOf(key, error);
    if (held == nullptr)
        return error;
    const RegistryValue* value = held->FindValue(NameView(name));
    if (value == nullptr)
        return ERROR_FILE_NOT_FOUND;
    return CopyValueOut(*value, type, data, size);
}

LONG RegistryStore::SetValue(HKEY key, LPCWSTR name, DWORD type, const BYTE* data, DWORD size) {
    RegistryValue value;
    value.name = NameView(name);
    // Decoding needs no shared state, so bad data is refused before the lock is taken.
    if (const LONG error = DecodeValue(type, data, size, value); error != ERROR_SUCCESS)
        return error;
    MutexLock lock(mutex_);
    KeyPath path;
    LONG error = ERROR_SUCCESS;
    // KeyOf proves that the key exists in root_. Rewrite copies that same tree under the same
    // lock, so Find in the change below cannot answer null.
    if (KeyOf(key, error) == nullptr || !PathOf(key, path, error))
        return error;
    return Rewrite([&](RegistryKey& root) {
        root.Find(path)->SetValue(std::move(value));
        return ERROR_SUCCESS;
    });
}

LONG RegistryStore::DeleteValue(HKEY key, LPCWSTR name) {
    MutexLock lock(mutex_);
    KeyPath path;
    LONG error = ERROR_SUCCESS;
    if (KeyOf(key, error) == nullptr || !PathOf(key, path, error))
        return error;
    return Rewrite([&](RegistryKey& root) {
        // A missing value makes the change answer an error, and Rewrite then stops before touching
        // the file.
        return root.Find(path)->RemoveValue(NameView(name)) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

LONG RegistryStore::DeleteKey(HKEY key, LPCWSTR subKey) {
    MutexLock lock(mutex_);
    KeyPath path;
    KeyPath below;
    LONG error = ERROR_SUCCESS;
    if (KeyOf(key, error) == nullptr || !PathOf(key, path, error))
        return error;
    // An empty path would mean the key itself, which cannot be deleted through its own handle;
    // below.back() further down also relies on at least one name.
    if (!SplitKeyPath(NameView(subKey), REG_MAX_KEY_DEPTH - path.size(), below) || below.empty())
        return ERROR_INVALID_PARAMETER;
    // The path now ends at the parent of the key to delete. With a handle on "a" and subKey "b\c"
    // it is "a\b", and "c" is removed from it.
    path.insert(path.end(), below.begin(), below.end() - 1);
    return Rewrite([&](RegistryKey& root) {
        RegistryKey* parent = root.Find(path);
        return parent != nullptr && parent->RemoveSubkey(below.back()) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

LONG RegistryStore::SetValues(const std::vector<RegistryValueWrite>& writes, ExistingRegistryValue existing) {
    // All entries are checked before anything is changed, so one bad path or kind refuses the
    // whole batch.
    std::vector<KeyPath> paths(writes.size());
    for (std::size_t i = 0; i < writes.size(); ++i) {
        const RegistryValue& value = writes[i].value;
        if (!SplitKeyPath(writes[i].keyPath, REG_MAX_KEY_DEPTH, paths[i]) ||
            (value.type != REG_SZ && value.type != REG_DWORD))
            return ERROR_INVALID_PARAMETER;
    }
    MutexLock lock(mutex_);
    Load();
    RegistryKey changed = root_;
    for (std::size_t i = 0; i < writes.size(); ++i) {
        RegistryKey* at = &changed;
        for (const std::u16string& name : paths[i])
            at = &at->AddSubkey(name);
        // Entries see the effect of earlier ones. If a batch names the same value twice, the first
        // wins with keep and the last with replace.
        if (existing == ExistingRegistryValue::replace || at->FindValue(writes[i].value.name) == nullptr)
            at->SetValue(writes[i].value);
    }
    // A start that finds every value in place leaves the file as it is.
    if (changed == root_)
        return ERROR_SUCCESS;
    return Rewrite([&](RegistryKey& root) {
        // Replacing the whole tree loses nothing: the lock has been held since changed was copied
        // from root_.
        root = std::move(changed);
        return ERROR_SUCCESS;
    });
}

std::size_t RemoveLeftRegistryTemporaries() {
    // The time is taken at the call, so that temporaries written later are not counted as left
    // over.
    timespec now{};
    (void)::clock_gettime(CLOCK_REALTIME, &now);
    return RemoveLeftTemporariesOf(RegistryFilePath(), now);
}

LONG RegistryStore::EnumKey(HKEY key, DWORD index, LPWSTR name, DWORD* nameLength) {
    MutexLock lock(mutex_);
    LONG error = ERROR_SUCCESS;
    const RegistryKey* held = KeyOf(key, error);
    if (held == nullptr)
        return error;
    // The index counts in the tree as it is now. Deleting a subkey moves the later ones down by
    // one, so a loop that deletes as it lists must not advance its index.
    if (index >= held->Subkeys().size())
        return ERROR_NO_MORE_ITEMS;
    return CopyNameOut(held->Subkeys()[index].Name(), name, nameLength);
}

LONG RegistryStore::EnumValue(HKEY key, DWORD index, LPWSTR name, DWORD* nameLength, DWORD* type, BYTE* data,
                              DWORD* size) {
    MutexLock lock(mutex_);
    LONG error = ERROR_SUCCESS;
    const RegistryKey* held = KeyOf(key, error);
    if (held == nullptr)
        return error;
    if (index >= held->Values().size())
        return ERROR_NO_MORE_ITEMS;
    const RegistryValue& value = held->Values()[index];
    // The name goes first: when its room is too small, type, data and size stay untouched. When
    // only the data does not fit, the name has already been filled in.
    error = CopyNameOut(value.name, name, nameLength);
    return error != ERROR_SUCCESS ? error : CopyValueOut(value, type, data, size);
}

}  // namespace osl
