// The files and folders the renderer still reads once it has warmed up: the
// fonts and fontconfig's configuration and caches, the folders of its
// libraries, its own process files, /dev/null and /dev/urandom, and in
// sanitizer builds the sanitizer's suppression files.
#pragma once

#include <string>
#include <vector>

namespace osl::renderer {

// Each path once, as fontconfig and the loader name them: links are
// followed where the rules are made. Some may not exist.
std::vector<std::string> RendererReadablePaths();

}  // namespace osl::renderer
