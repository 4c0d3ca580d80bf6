// The stock objects, made once on first use and marked so that deleting
// them does nothing, and the system colour table.
#include "stock_internal.h"

#include <array>
#include <memory>

#include "bitmap_internal.h"
#include "font_internal.h"
#include "osl/gdi/gdi_defs.h"
#include "process_lifetime_internal.h"

namespace osl::gdi_detail {

namespace {

// The colour scheme of a small handheld screen: light grey chrome, white
// windows, navy selection.
constexpr std::array<COLORREF, SYS_COLOR_COUNT> kSysColors = {
    RGB(192, 192, 192),  // scroll bar
    RGB(0, 128, 128),    // desktop
    RGB(0, 0, 128),      // active caption
    RGB(128, 128, 128),  // inactive caption
    RGB(192, 192, 192),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(192, 192, 192),  // active border
    RGB(192, 192, 192),  // inactive border
    RGB(128, 128, 128),  // application workspace
    RGB(0, 0, 128),      // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(192, 192, 192),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(192, 192, 192),  // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(0, 0, 0),        // 3D dark shadow
    RGB(223, 223, 223),  // 3D light
    RGB(0, 0, 0),        // tooltip text
    RGB(255, 255, 225),  // tooltip background
};

constexpr int kStockCount = 18;

HGDIOBJ AddStock(std::shared_ptr<GdiObject> object) {
    HGDIOBJ handle = AddObject(std::move(object));
    MarkStock(handle);
    return handle;
}

LOGFONTW SystemFontDescription() {
    LOGFONTW lf;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    return lf;
}

struct StockSet {
    std::array<HGDIOBJ, kStockCount> objects{};
    std::array<HGDIOBJ, SYS_COLOR_COUNT> sysBrushes{};
    HBITMAP defaultBitmap = nullptr;

    StockSet() {
        objects[WHITE_BRUSH] = AddStock(std::make_shared<Brush>(RGB(255, 255, 255)));
        objects[LTGRAY_BRUSH] = AddStock(std::make_shared<Brush>(RGB(192, 192, 192)));
        objects[GRAY_BRUSH] = AddStock(std::make_shared<Brush>(RGB(128, 128, 128)));
        objects[DKGRAY_BRUSH] = AddStock(std::make_shared<Brush>(RGB(64, 64, 64)));
        objects[BLACK_BRUSH] = AddStock(std::make_shared<Brush>(RGB(0, 0, 0)));
        objects[NULL_BRUSH] = AddStock(std::make_shared<Brush>(RGB(0, 0, 0), true));
        objects[WHITE_PEN] = AddStock(std::make_shared<Pen>(PS_SOLID, 1, RGB(255, 255, 255)));
        objects[BLACK_PEN] = AddStock(std::make_shared<Pen>(PS_SOLID, 1, RGB(0, 0, 0)));
        objects[NULL_PEN] = AddStock(std::make_shared<Pen>(PS_NULL, 1, RGB(0, 0, 0)));
        HGDIOBJ systemFont = AddStock(std::make_shared<Font>(SystemFontDescription()));
        objects[SYSTEM_FONT] = systemFont;
        objects[DEFAULT_GUI_FONT] = systemFont;
        for (int i = 0; i < SYS_COLOR_COUNT; ++i)
            sysBrushes[i] = AddStock(std::make_shared<Brush>(kSysColors[i]));
        std::shared_ptr<Bitmap> bitmap = Bitmap::Create(1, 1, true);
        bitmap->MakeShared();
        defaultBitmap = AddStock(std::move(bitmap));
    }
};

StockSet& Stock() {
    static ProcessLifetime<StockSet> stock;
    return stock.get();
}

int PlainIndex(int index) {
    return index & ~SYS_COLOR_INDEX_FLAG;
}

}  // namespace

HGDIOBJ StockObject(int index) {
    if (index < 0 || index >= kStockCount)
        return nullptr;
    return Stock().objects[index];
}

HBITMAP DefaultBitmap() {
    return Stock().defaultBitmap;
}

bool SysColor(int index, COLORREF* color) {
    const int plain = PlainIndex(index);
    if (plain < 0 || plain >= SYS_COLOR_COUNT)
        return false;
    *color = kSysColors[plain];
    return true;
}

HBRUSH SysColorBrush(int index) {
    const int plain = PlainIndex(index);
    if (plain < 0 || plain >= SYS_COLOR_COUNT)
        return nullptr;
    return Stock().sysBrushes[plain];
}

}  // namespace osl::gdi_detail
