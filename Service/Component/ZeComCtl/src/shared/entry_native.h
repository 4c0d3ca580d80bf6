// Ze_EntryNative: what every entry control (the edit, the text area and the
// mask edit) asks of its native part alike. Each control's own native
// interface adds what only it needs; the typed text is a Ze_TypedInput.
#pragma once

#include "osl/types.h"
#include "shared/typed_input.h"

class Ze_EntryNative : public Ze_TypedInput {
public:
    Ze_EntryNative() = default;
    Ze_EntryNative(const Ze_EntryNative&) = delete;
    Ze_EntryNative& operator=(const Ze_EntryNative&) = delete;
    virtual ~Ze_EntryNative() = default;

    // Makes the child window as child controlId of parent; null when none.
    virtual osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId) = 0;
    virtual void SetReadonly(int on) = 0;
    // Only a limit above 0 is passed on: a later 0 keeps the old limit.
    virtual void SetMaxLength(int length) = 0;
    virtual void SetSel(int start, int end) = 0;
};
