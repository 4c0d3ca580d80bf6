// One browser control's page in the renderer: the requests of the program
// read from the socket, served through the HTML view, and answered.
#pragma once

namespace osl::renderer {

// Serves requests on socket until the program closes it or sends what is
// no request; the process's exit code.
int Serve(int socket);

}  // namespace osl::renderer
