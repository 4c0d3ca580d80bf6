// Free helpers that every deliverable with a user interface builds into
// itself: code page to language id and font charset, colour texts both
// ways, URL joining and path splitting, 1-pixel borders, lines, bitmaps
// with a transparent colour, and window-frame sizes. They keep no mutable
// state, so any thread may call them. The block is linked statically with
// hidden symbols: each deliverable calls its own copy and exports none.
#pragma once

#include "osl/gdi/gdi_defs.h"
#include "osl/types.h"
#include "ze_string.h"

// ---- code pages
// Windows language id of the CJK code pages, 0x400 for any other.
unsigned int ZeGetLangIDFromCP(unsigned int codePage);
// Font character set of the process code page; 1 (default) when it is the
// system's ANSI code page or has no charset of its own.
int ZeGetFontCharset();

// ---- colours (COLORREF is 0x00BBGGRR)
inline constexpr osl::COLORREF kZeNoColor = 0xFFFFFFFF;
// The colour's name, or "#rrggbb" in lower case when no name has its value.
Ze_WString ZeColorToString(osl::COLORREF color);
// A colour name, "#RRGGBB", a decimal number or "-1"; kZeNoColor for a
// null or unknown text.
osl::COLORREF ZeStringToColor(const char16_t* text);

// ---- URLs and paths
// Splits url into scheme and path, or resolves a relative url against
// base. scheme is written only when a scheme is found; callers pass it empty.
void ZeSplitURL(Ze_WString& scheme, Ze_WString& path, const Ze_WString& base, const Ze_WString& url);
// Splits url after its last '\', '/', '=', '&' or '?'. kind is 2 when the
// text holds '/' after its first unit, else 1. Returns 1 when split, 0 (and
// leaves directory and name alone) when the text has no separator.
int ZeSplitPath(const Ze_WString& url, Ze_WString& directory, Ze_WString& name, int& kind);

// ---- drawing
// Draws a 1-pixel border of style 0 (etched), 1 (plain frame in color),
// 2 (button), 3 (thin sunken), 4 (raised) or 5 (pressed button) along the
// inside of rect. Another style draws nothing.
void ZeDrawBorder(osl::HDC hdc, osl::RECT rect, int style, osl::COLORREF color = 0);
// The same border (styles 0 to 4) with the top rows left open from gapX for
// gapWidth pixels, where a caption goes.
void ZeDrawGapBorder(osl::HDC hdc, osl::RECT rect, int style, int gapX, int gapWidth, osl::COLORREF color = 0);
// A line from (x1, y1) towards (x2, y2), the end point not painted, with a
// pen of the given colour, width and style. Returns 0.
int ZeDrawLine(osl::HDC hdc, int x1, int y1, int x2, int y2, osl::COLORREF color, int penWidth, int penStyle);
// Blits the source area of bitmap to (x, y), leaving out the pixels of the
// transparent colour. A width or height of 0 takes the bitmap's own.
void ZeDrawTransparentBitmap(osl::HDC hdc, osl::HBITMAP bitmap, int x, int y, osl::COLORREF transparent, int srcX,
                             int srcY, int width, int height);
// 1 when windowless components are painted without testing their
// rectangle for visibility; always 0.
int ZeGetDrawAllFlag();

// ---- arithmetic and frame sizes
// a * b / c in double precision, truncated toward zero and held to the int
// range; 0 when c is 0.
int ZeMulDiv(int a, int b, int c);
// Width and height the dialog frame adds to a window, with the caption
// height when withCaption is 1. Returns 1.
int ZeGetFrameSize(int& width, int& height, int withCaption);
// Width and height the frame, caption and menu bar add to a main window.
// Returns 1.
int ZeGetMenuFrameSize(int& width, int& height);
