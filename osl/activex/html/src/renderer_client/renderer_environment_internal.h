// The renderer's environment: none of the program's but what fonts and
// locale need (fontconfig's settings and the folders it looks in, the
// locale's variables), the debug switch, the renderer's own settings
// (ZE_HTML_RENDERER...), where the device lies (so that it never reads
// there), the loader's library path and, in sanitizer
// builds, the sanitizers' options. Whatever else the program was given
// (tokens, passwords, addresses) a renderer never sees.
#pragma once

#include <string>
#include <vector>

namespace osl::renderer {

// The entries of `from` (NAME=value, ending with a null) the renderer keeps.
std::vector<std::string> RendererEnvironment(char* const* from);

// The entries as spawn takes them: pointers into `entries`, ending with a
// null.
std::vector<char*> EnvironmentPointers(std::vector<std::string>& entries);

}  // namespace osl::renderer
