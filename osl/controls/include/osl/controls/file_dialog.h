// The standard file dialogs: a modal window of the layer's own that lists
// the entries of one folder, takes a name (or a path below the folder) in an
// edit field and answers with OK or Cancel. When the installed display
// answers dialogs unshown (headless runs, ZE_MSGBOX set), the answer comes
// from ZE_FILEDIALOG_ANSWERS instead and each dialog is logged (see
// osl/ui/loop_hooks.h).
//
// The caller lists the folder: the dialog sees no file system, only the
// names it is given, so it never reaches outside what the caller allows.
#pragma once

#include <string>
#include <vector>

#include "osl/ui/window.h"

namespace osl {

inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_LONGNAMES = 0x00200000;

struct OPENFILENAMEW {
    HWND hwndOwner = nullptr;
    // Pairs of a description and a pattern, each followed by "|".
    std::u16string filter;
    // In: the proposed name. Out: the chosen path below the folder,
    // starting with "\" ("\My Documents\a.txt").
    std::u16string file;
    // Out: the chosen name with its extension ("a.txt").
    std::u16string fileTitle;
    // The folder shown, as a device path (for the title line only).
    std::u16string initialDir;
    // The names in the folder; those matching the first pattern are listed.
    std::vector<std::u16string> entries;
    DWORD flags = 0;
};

// TRUE when a file was chosen; FALSE when cancelled.
BOOL GetOpenFileNameW(OPENFILENAMEW* ofn);
// As GetOpenFileNameW; with OFN_OVERWRITEPROMPT a listed name asks first.
BOOL GetSaveFileNameW(OPENFILENAMEW* ofn);

}  // namespace osl
