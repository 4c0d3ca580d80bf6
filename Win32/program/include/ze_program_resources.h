// The program's own resources: the main frame's menu 128 and accelerator
// table 128 with the frame's commands. A resource module's menu and table
// of the same id come first; these serve when no module supplies them, so
// the program always has its Exit, About and Stop and its keys.
#pragma once

#include "osl/appfw/resources.h"

// The main frame's command ids.
namespace ze_program_command {
inline constexpr osl::UINT kReload = 32778;
inline constexpr osl::UINT kDisconnect = 32779;
inline constexpr osl::UINT kLogView = 32781;
inline constexpr osl::UINT kSourceView = 32782;
inline constexpr osl::UINT kAlwaysOnTop = 32783;
inline constexpr osl::UINT kStop = 32785;
inline constexpr osl::UINT kUpdate = 32788;
// The framework's: the open and next-pane commands and the edit commands.
inline constexpr osl::UINT kFileOpen = 0xE101;
inline constexpr osl::UINT kEditCopy = 0xE122;
inline constexpr osl::UINT kEditCut = 0xE123;
inline constexpr osl::UINT kEditPaste = 0xE125;
inline constexpr osl::UINT kEditUndo = 0xE12B;
inline constexpr osl::UINT kAbout = 0xE140;
inline constexpr osl::UINT kExit = 0xE141;
inline constexpr osl::UINT kNextPane = 0xE150;
}  // namespace ze_program_command

// The id of the frame's menu and accelerator table (and of its document
// template).
inline constexpr osl::UINT ZE_MAIN_FRAME_RESOURCE = 128;

// The program's own table; it lives as long as the program.
const osl::ResourceTable& Ze_ProgramResources();
