// The settings, properties and methods the entry controls share.
#include "shared/entry_settings.h"

#include "control_values.h"
#include "shared/ime_mode.h"
#include "ze_component_tables.h"

// Holds the values the entry controls share and matches property and method ids against them: an
// id known here is handled and answered with a result, while any other yields nullopt. A write is
// stored first and then passed to the native part only if the control is showing, so these fields
// stay the source for reads. Reset changes the fields alone and makes no native call.
void Ze_EntrySettings::Reset() {
    readonly = 0;
    maxLength = 0;
    inputPanel = 1;
    imeMode = kImeModeUnset;
    imeModeText.Empty();
    oldText.Empty();
}

std::optional<Ze_Result> Ze_EntrySettings::Set(Ze_Component& owner, Ze_EntryNative* native, int id,
                                               const Ze_Variant& value) {
    const bool showing = owner.IsInit() == 0 && native != nullptr && owner.GetRedraw() != 0;
    if (id == m_ids.readonly) {
        // ZeControlStoreFlag has to stay left of the &&, because the flag must be stored even when
        // nothing is showing.
        if (ZeControlStoreFlag(readonly, value) && showing)
            native->SetReadonly(readonly);
        return Ze_Result();
    }
    if (id == m_ids.maxLength) {
        maxLength = value.ToInteger();
        if (showing)
            native->SetMaxLength(maxLength);
        return Ze_Result();
    }
    switch (id) {
    case ZE_PROP_INPUTPANEL: inputPanel = ZeControlBoolText(value); return Ze_Result();
    case ZE_PROP_IMEMODE:
        imeModeText = value.ToString();
        // Both forms are kept: the words go back unchanged through Get, and imeMode holds the bits
        // derived from them.
        imeMode = ZeImeModeFromWords(imeModeText);
        return Ze_Result();
    default: return std::nullopt;
    }
}

std::optional<Ze_Result> Ze_EntrySettings::Get(int id, Ze_Variant& out) const {
    if (id == m_ids.readonly)
        out = Ze_Variant(readonly);
    else if (id == m_ids.maxLength)
        out = Ze_Variant(maxLength);
    else if (id == ZE_PROP_INPUTPANEL)
        out = Ze_Variant(inputPanel);
    else if (id == ZE_PROP_IMEMODE)
        out = Ze_Variant(imeModeText);
    else
        return std::nullopt;
    return Ze_Result();
}

std::optional<Ze_Result> Ze_EntrySettings::Call(Ze_Component& owner, Ze_EntryNative* native, int id,
                                                const Ze_VariantList* args, Ze_Variant* ret) {
    if (id == m_ids.getLength) {
        if (ret != nullptr)
            *ret = Ze_Variant(owner.GetText().GetLength());
        return Ze_Result();
    }
    if (id != m_ids.setSel)
        return std::nullopt;
    const auto argument = [args](int i, int missing) {
        const Ze_Variant* item = args != nullptr ? args->GetItem(i) : nullptr;
        return item != nullptr ? item->ToInteger() : missing;
    };
    // Missing arguments become 0 and -1, the pair that selects the whole text in a Windows edit
    // control. Unlike Set, this does not depend on Redraw.
    if (owner.IsInit() == 0 && native != nullptr)
        native->SetSel(argument(0, 0), argument(1, -1));
    return Ze_Result();
}
