// Ze_TextArea: the multi-line text input of a form, bound through its Text
// to a dataset column. Its text keeps CR LF line breaks. Scripts read the
// length, select, scroll, insert and delete text and ask for the caret's
// line; the script judges edits when the text area loses the focus
// (CanChange, OnChanged) and each typed character (OnChar). Window work is
// the native part's.
#pragma once

#include "shared/entry_control.h"
#include "text_area/text_area_native.h"

class Ze_TextArea : public Ze_EntryControl<Ze_TextArea, Ze_TextAreaNative> {
public:
    enum Align : int { kLeft = 0, kRight = 1, kCenter = 2 };
    // IME flags while ImeMode was never written: the IME is left alone.
    static constexpr int kImeUnset = Ze_EntrySettings::kImeModeUnset;

    Ze_TextArea();
    ~Ze_TextArea() override;

    Ze_Result OnDefaultProperty() override;
    Ze_Result CreateNativeWindow(int controlId, osl::HWND& window) override;

    // ---- what the native part works from
    int GetHScroll() const noexcept { return m_hScroll; }
    int GetVScroll() const noexcept { return m_vScroll; }
    int GetAlign() const noexcept { return m_align; }

private:
    Ze_Result SetOwnProperty(int id, const Ze_Variant& value) override;
    Ze_Result GetOwnProperty(int id, Ze_Variant& out) override;
    Ze_Result CallOwnMethod(int id, const Ze_VariantList* args, Ze_Variant* ret) override;

    Ze_Result InsertText(const Ze_VariantList* args);

    int m_hScroll = 0;
    int m_vScroll = 0;
    int m_align = kLeft;
};
