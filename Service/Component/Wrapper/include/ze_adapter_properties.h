// The property plumbing every protocol adapter plug-in shares: finding a
// row of its property or method table by name (any letter case), the
// failure for a name it does not hold, the flag and charset forms its
// settings read and write in, and Action's kinds 1 (read) and 2 (write).
// Header-only and free of state, so that each plug-in keeps its own tables
// and settings and only the lookups and the dispatch live here once.
#pragma once

#include <cstddef>
#include <optional>

#include "ze_codepage.h"
#include "ze_component.h"
#include "ze_component_codes.h"
#include "ze_flag_text.h"
#include "ze_result.h"
#include "ze_string.h"
#include "ze_text.h"
#include "ze_variant.h"

namespace ze_adp {

// The id of the row named name in a property or method table, or -1.
template <class Row, std::size_t N>
int FindRowId(const Row (&rows)[N], const char16_t* name) {
    if (name == nullptr)
        return -1;
    for (const Row& row : rows)
        if (ze_stricmpW(row.name, name) == 0)
            return row.id;
    return -1;
}

// ze_ErrNoProperty for the component and name.
inline Ze_Result NoSuchProperty(const Ze_WString& componentId, const char16_t* name) {
    Ze_Result result;
    result.AddMsg(ze_ErrNoProperty, componentId, name != nullptr ? name : u"");
    return result;
}

// A code page as it reads back: its charset name, or empty.
inline Ze_WString CharsetNameOf(unsigned int codePage) {
    const char* charset = ze_findcharset(codePage);
    return Ze_WString(charset != nullptr ? charset : "", -1, 0);
}

// Action's start: a null name fails with ze_ErrActionNameNull; kind 1
// reads and kind 2 writes the property name through the component's
// GetProperty and SetProperty (a write without a value fails with
// ze_ErrPropertyValueNull and ze_ErrNoMethod). The result to return, or
// nothing when the caller goes on: another kind, or a name that is no
// property.
inline std::optional<Ze_Result> ActOnProperty(Ze_Component& component, Ze_VarObjectCtx* ctx, const char16_t* name,
                                              int kind, const Ze_VariantList* args, Ze_Variant* ret) {
    Ze_Result result;
    if (name == nullptr) {
        result.AddMsg(ze_ErrActionNameNull, component.GetID());
        return result;
    }
    if (kind == 1) {
        Ze_Variant scratch;
        result = component.GetProperty(ctx, name, args, ret != nullptr ? *ret : scratch);
    } else if (kind == 2) {
        const Ze_Variant* value = args != nullptr ? args->GetItem(0) : nullptr;
        if (value == nullptr) {
            result.AddMsg(ze_ErrPropertyValueNull, component.GetID(), name);
            result.AddMsg(ze_ErrNoMethod, component.GetID(), name);
            return result;
        }
        result = component.SetProperty(ctx, name, args, *value);
    } else {
        return std::nullopt;
    }
    if (result.GetLastCode() == ze_ErrNoProperty)
        return std::nullopt;
    return result;
}

}  // namespace ze_adp
