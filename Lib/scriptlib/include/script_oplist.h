// Ze_ScriptOpList: the statement list that script functions and the
// initialisers of a script hold. Only the list is declared here, so that the
// engine's public classes can hold statement lists by value; the statement
// nodes themselves are internal to the engine (src/script/script_ops.h).
#pragma once

#include "ze_objlist.h"

class Ze_ScriptOp;

class Ze_ScriptOpList : public Ze_ObjList {
public:
    Ze_ScriptOpList() noexcept;
    Ze_ScriptOpList(const Ze_ScriptOpList& other) noexcept;
    Ze_ScriptOpList& operator=(const Ze_ScriptOpList& other);
    ~Ze_ScriptOpList();

    Ze_ScriptOp* GetItem(int i) const { return static_cast<Ze_ScriptOp*>(Ze_ObjList::GetItem(i)); }
    Ze_ScriptOp* GetSafeItem(int i) { return static_cast<Ze_ScriptOp*>(Ze_ObjList::GetSafeItem(i)); }
    // A shared empty node outside the list.
    const Ze_ScriptOp& operator[](int i) const;
    int Assign(const Ze_ScriptOpList* other);
    // Appends an empty node with the code; null when no memory is left.
    Ze_ScriptOp* AddOp(short code);
    // Index of the first variable node named name (any case); -1 when none.
    int FindVarOp(const char16_t* name) const;
};
