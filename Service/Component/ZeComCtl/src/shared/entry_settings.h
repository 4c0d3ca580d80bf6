// Ze_EntrySettings: the settings the entry controls (the edit, the text
// area and the mask edit) keep alike, and the property reads and writes and
// method calls that reach them: Readonly and MaxLength (pushed to a live
// window while Redraw is on), InputPanel, ImeMode, GetLength and SetSel.
// Each control numbers its own rows, so it names the ids it gave them.
#pragma once

#include <optional>

#include "shared/entry_native.h"
#include "ze_component.h"

class Ze_EntrySettings {
public:
    // An id the control does not have.
    static constexpr int kNoId = -1000;
    // IME mode while ImeMode was never written: the IME is left alone.
    static constexpr int kImeModeUnset = -1;

    struct Ids {
        int readonly;
        int maxLength;
        int getLength;
        int setSel;
    };

    explicit Ze_EntrySettings(Ids ids) noexcept : m_ids(ids) {}

    // Back to the defaults: writable, no limit, soft keyboard on, IME unset.
    void Reset();

    // The write of a shared row; nullopt for any other id. `native` is the
    // live window's part, or null while there is none.
    std::optional<Ze_Result> Set(Ze_Component& owner, Ze_EntryNative* native, int id, const Ze_Variant& value);
    // The read of a shared row; nullopt for any other id.
    std::optional<Ze_Result> Get(int id, Ze_Variant& out) const;
    // A shared method; nullopt for any other id.
    std::optional<Ze_Result> Call(Ze_Component& owner, Ze_EntryNative* native, int id, const Ze_VariantList* args,
                                  Ze_Variant* ret);

    int readonly = 0;
    int maxLength = 0;
    int inputPanel = 1;
    int imeMode = kImeModeUnset;
    Ze_WString imeModeText;
    // The text against which a finished change is judged.
    Ze_WString oldText;

private:
    Ids m_ids;
};
