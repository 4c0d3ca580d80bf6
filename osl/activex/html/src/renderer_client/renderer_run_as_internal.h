// Who the renderer runs as: a program running as root names an
// unprivileged user and group (its settings) for the renderer to switch to
// before it serves; any other program's renderer keeps the program's user.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "renderer_client/renderer_client_internal.h"

namespace osl::renderer {

// The renderer's --user and --group arguments (none when the program is
// not root); nothing, with the reason, when the user or group named is
// unknown or is root.
std::optional<std::vector<std::string>> RunAsArguments(const Settings& settings, std::string* reason);

}  // namespace osl::renderer
