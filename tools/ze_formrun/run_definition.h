// The application definition a form run may start with: read from a file
// through the platform's own definition reader, so that its Protocols make
// the adapters that serve the form's requests and its groups name their
// URLs, exactly as a downloaded definition would.
#pragma once

#include <string>

class Ze_PlatformGlobal;

namespace ze_formrun {

// Points the request engine at the application's adapters (cache folder
// \Cache) and reads the definition file at path into the application;
// the libraries it names load from libraryDir only. false with a message
// in error when the file cannot be read or the definition is refused.
bool LoadDefinition(Ze_PlatformGlobal& application, const std::string& path, const std::string& libraryDir,
                    std::string& error);

// Takes the application's adapters away from the request engine again.
void UnloadDefinition();

}  // namespace ze_formrun
