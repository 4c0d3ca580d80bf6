// Font faces found through fontconfig and kept for the life of the process,
// so that creating the same font again costs a table look-up.
#pragma once

#include <cairo.h>

#include <string>

#include "osl/types.h"

namespace osl::gdi_detail {

struct FaceRequest {
    std::string family;  // UTF-8; empty for the default face
    int weight = 400;
    bool italic = false;
    BYTE charSet = 0;
};

// The face that best matches the request; never null (fontconfig always
// offers some face). The cache keeps the face alive.
cairo_font_face_t* LookupFontFace(const FaceRequest& request);

// A face with the Korean, Japanese and Chinese characters, chosen by the
// character set, for characters the requested face lacks.
cairo_font_face_t* LookupFallbackFace(const FaceRequest& request);

}  // namespace osl::gdi_detail
