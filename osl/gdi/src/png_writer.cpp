// Writes PNG files through a temporary file renamed into place, so a
// reader of the screenshot never sees half a picture.
#include "osl/gdi/png_writer.h"

#include "osl/files/replacing_file.h"

namespace osl {
namespace {

cairo_status_t writeChunk(void* closure, const unsigned char* data, unsigned int length) {
    auto* writer = static_cast<ReplacingFileWriter*>(closure);
    return writer->Write(data, length) == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

bool WriteSurfacePng(cairo_surface_t* surface, const char* path) {
    if (!surface || !path || !*path || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_surface_flush(surface);
    ReplacingFileWriter writer;
    if (writer.Open(path) != 0)
        return false;
    if (cairo_surface_write_to_png_stream(surface, writeChunk, &writer) != CAIRO_STATUS_SUCCESS)
        return false;
    return writer.Commit() == 0;
}

}  // namespace osl
