// The plug-in's resource table. The wait dialog's bitmap is drawn here: a
// soft blue band with a darker frame, as a 24-bit bitmap file.
#include "xecure_resources.h"

#include "osl/controls/button.h"
#include "osl/controls/edit.h"
#include "osl/controls/static.h"
#include "osl/ui/messages.h"
#include "osl/ui/styles.h"

namespace {

// Builds two dialog templates and one bitmap in memory, so the plug-in needs no resource file for
// them. MakeTable files each under its id, and XecureResources hands out the finished table.
// Dialogs and bitmaps are kept in separate maps.
constexpr int kBitmapWidth = 248;
constexpr int kBitmapHeight = 73;

// Writes the lowest byte first whatever the host's byte order: 54 in four bytes becomes 36 00 00
// 00 in hex. The vector must already reach at + size, since nothing grows here.
void PutLittleEndian(std::vector<osl::BYTE>& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<osl::BYTE>(value >> (8 * i));
}

std::vector<osl::BYTE> WaitBitmap() {
    // Bitmap rows must fill a multiple of four bytes. A width of 248 gives 744, which already
    // fits; 247 would give 741, rounded up to 744.
    const std::size_t rowBytes = (kBitmapWidth * 3 + 3) / 4 * 4;
    const std::size_t pixelBytes = rowBytes * kBitmapHeight;
    // The pixels follow a 14-byte file header and a 40-byte info header, 54 bytes in all. The zero
    // fill also sets the header fields not written below, such as compression, where 0 means
    // uncompressed.
    std::vector<osl::BYTE> file(54 + pixelBytes, 0);
    file[0] = 'B';
    file[1] = 'M';
    PutLittleEndian(file, 2, static_cast<std::uint32_t>(file.size()), 4);
    PutLittleEndian(file, 10, 54, 4);
    PutLittleEndian(file, 14, 40, 4);
    PutLittleEndian(file, 18, kBitmapWidth, 4);
    // A positive height means that rows are stored bottom up, so y = 0 is the lowest line of the
    // picture.
    PutLittleEndian(file, 22, kBitmapHeight, 4);
    PutLittleEndian(file, 26, 1, 2);
    PutLittleEndian(file, 28, 24, 2);
    PutLittleEndian(file, 34, static_cast<std::uint32_t>(pixelBytes), 4);
    for (int y = 0; y < kBitmapHeight; ++y) {
        for (int x = 0; x < kBitmapWidth; ++x) {
            const bool frame = x < 2 || y < 2 || x >= kBitmapWidth - 2 || y >= kBitmapHeight - 2;
            const std::size_t at = 54 + static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x) * 3;
            // Blue, green, red: lighter towards the top.
            file[at] = frame ? 0x80 : 0xFF;
            // The sums stay within a byte: in the last row inside the frame, y = 70, green is 216
            // + 30 and red 200 + 46, both 246.
            file[at + 1] = static_cast<osl::BYTE>(frame ? 0x50 : 0xD8 + y * 0x20 / kBitmapHeight);
            file[at + 2] = static_cast<osl::BYTE>(frame ? 0x30 : 0xC8 + y * 0x30 / kBitmapHeight);
        }
    }
    return file;
}

osl::DialogTemplate WaitDialog() {
    osl::DialogTemplate dialog;
    dialog.id = kWaitDialogId;
    dialog.style = osl::WS_POPUP | osl::WS_VISIBLE | osl::DS_CENTER;
    dialog.size = {248, 73};
    dialog.fontName = u"굴림체";
    dialog.fontPoints = 9;
    // Only the first text has an id of its own by which code can find it; the second has -1.
    dialog.items = {
        {osl::WC_STATIC,
         static_cast<int>(kWaitTextId),
         u"요청하신 거래를 처리 중입니다. ",
         osl::WS_VISIBLE,
         {26, 32, 26 + 182, 32 + 12}},
        {osl::WC_STATIC, -1, u"잠시만 기다려 주십시오.", osl::WS_VISIBLE, {26, 46, 26 + 170, 46 + 10}},
    };
    return dialog;
}

osl::DialogTemplate PinDialog() {
    osl::DialogTemplate dialog;
    dialog.id = kPinDialogId;
    dialog.caption = u"PIN";
    dialog.style = osl::WS_POPUP | osl::WS_VISIBLE | osl::WS_CAPTION | osl::DS_MODALFRAME | osl::DS_CENTER;
    dialog.size = {160, 62};
    dialog.fontName = u"굴림체";
    dialog.fontPoints = 9;
    // The replayed input of the program test finds the field and the OK button by their ids, 1011
    // and 1, so changing either breaks that test.
    dialog.items = {
        {osl::WC_STATIC, -1, u"PIN of the signing key:", osl::WS_VISIBLE, {6, 6, 154, 16}},
        {osl::WC_EDIT,
         kPinEditId,
         u"",
         osl::WS_VISIBLE | osl::WS_TABSTOP | osl::WS_BORDER | osl::ES_PASSWORD,
         {6, 18, 154, 30}},
        {osl::WC_BUTTON, osl::IDOK, u"OK", osl::WS_VISIBLE | osl::WS_TABSTOP | osl::BS_DEFPUSHBUTTON, {40, 40, 90, 56}},
        {osl::WC_BUTTON,
         osl::IDCANCEL,
         u"Cancel",
         osl::WS_VISIBLE | osl::WS_TABSTOP | osl::BS_PUSHBUTTON,
         {100, 40, 150, 56}},
    };
    return dialog;
}

osl::ResourceTable MakeTable() {
    osl::ResourceTable table;
    table.dialogs[kWaitDialogId] = WaitDialog();
    table.dialogs[kPinDialogId] = PinDialog();
    table.bitmaps[kWaitBitmapId] = WaitBitmap();
    return table;
}

}  // namespace

const osl::ResourceTable& XecureResources() {
    // C++ initialises a local static once, even when several threads make the first call together.
    // The returned reference stays valid until the program's statics are destroyed.
    static const osl::ResourceTable table = MakeTable();
    return table;
}
