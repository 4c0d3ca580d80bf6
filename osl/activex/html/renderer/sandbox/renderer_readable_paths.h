// The files and folders the renderer still reads once it has warmed up: the
// library files it has mapped, the fonts and fontconfig's configuration
// and caches, its own process files, /dev/null and /dev/urandom, and in
// sanitizer builds the sanitizer's suppression files. Never a folder that
// holds the renderer's own folder (the program's), its working folder or
// the device root, and nothing beneath the device root.
#pragma once

#include <string>
#include <vector>

namespace osl::renderer {

// Each path once, with links followed (as Landlock follows them when the
// rules are made). Some may not exist.
std::vector<std::string> RendererReadablePaths();

// `paths` without a folder that holds (or is) one of `kept`, and without
// anything beneath `deviceRoot`; all are compared with links followed.
std::vector<std::string> WithoutProtectedPlaces(const std::vector<std::string>& paths,
                                                const std::vector<std::string>& kept, const std::string& deviceRoot);

}  // namespace osl::renderer
