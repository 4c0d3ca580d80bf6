// The entries of a cache directory as the maintenance operations walk
// them: files, sub-directories and symbolic links told apart without
// following any link, so a link never leads a walk or a deletion
// elsewhere and a loop of links is never entered.
#pragma once

#include <functional>

#include "ze_string.h"

namespace ze_cache {

enum class EntryKind { file, directory, link };

// Calls visit with the device path and kind of every entry of directory.
void ForEachEntry(const Ze_WString& directory, const std::function<void(const Ze_WString&, EntryKind)>& visit);

// 1 when path is the directory inside or the same as it (device paths,
// compared as the host paths they resolve to), else 0.
bool IsWithin(const Ze_WString& path, const Ze_WString& directory);

// 1 when the device path resolves to the device root itself.
bool IsDeviceRoot(const Ze_WString& path);

}  // namespace ze_cache
