// The renderer's side of its containment and start: it ends with the
// thread of the program that started it, and tells the program once it is
// ready, so that its start does not count against the first request.
//
// The parent-death signal cannot be asked for between the spawn and the
// exec of the renderer (posix_spawn runs no code of ours there), so the
// renderer asks for it first thing, then checks that its parent is still
// the program named on its command line: a program that ended in between
// is seen at once.
#pragma once

namespace osl::renderer {

// The option naming the program that starts the renderer: --parent=PID.
inline constexpr const char* kParentOption = "--parent=";
// The exit code of a renderer whose program ended before it took hold.
inline constexpr int kExitParentGone = 4;

// SIGKILL comes when the thread that started this process ends (the
// program's reader of this renderer, or the whole program); ends at once
// with kExitParentGone when the parent is not the one --parent names.
void EndWithParent(int argc, char** argv);

// Tells the program on socket that the renderer is ready; false when the
// socket is gone.
bool AnnounceReady(int socket);

}  // namespace osl::renderer
