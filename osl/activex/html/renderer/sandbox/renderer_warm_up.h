// The renderer's warm-up before it drops its rights: a line of text laid
// out and painted once, so that its fonts are found (and their caches
// read) while files may still be opened as before.
#pragma once

namespace osl::renderer {

void WarmUp();

}  // namespace osl::renderer
