// The eight ways to set a named value that every holder of environment
// variables (Ze_EnvSetters) or of provider variables (Ze_VarSetters)
// offers: the name as a string or text, the value as a variant, a variant
// pointer (null: the empty value) or a text (taken whole, null: empty).
// Each answers the variable's index, or -1 when it is not stored. They
// all end in the two store functions of the class that keeps the values.
#pragma once

#include "ze_string.h"
#include "ze_variant.h"

class Ze_EnvSetters {
public:
    long SetEnv(const Ze_WString& name, const Ze_Variant& value) { return StoreEnv(name, &value); }
    long SetEnv(const Ze_WString& name, const Ze_Variant* value) { return StoreEnv(name, value); }
    long SetEnv(const char16_t* name, const Ze_Variant& value) { return StoreEnv(name, &value); }
    long SetEnv(const char16_t* name, const Ze_Variant* value) { return StoreEnv(name, value); }
    long SetEnvStr(const Ze_WString& name, const Ze_WString& value) { return StoreEnvText(name, value); }
    long SetEnvStr(const Ze_WString& name, const char16_t* value) { return StoreEnvText(name, value); }
    long SetEnvStr(const char16_t* name, const Ze_WString& value) { return StoreEnvText(name, value); }
    long SetEnvStr(const char16_t* name, const char16_t* value) { return StoreEnvText(name, value); }

protected:
    ~Ze_EnvSetters() = default;

    virtual long StoreEnv(const char16_t* name, const Ze_Variant* value) = 0;
    virtual long StoreEnvText(const char16_t* name, const char16_t* text) = 0;
};

class Ze_VarSetters {
public:
    long SetVar(const Ze_WString& name, const Ze_Variant& value) { return StoreVar(name, &value); }
    long SetVar(const Ze_WString& name, const Ze_Variant* value) { return StoreVar(name, value); }
    long SetVar(const char16_t* name, const Ze_Variant& value) { return StoreVar(name, &value); }
    long SetVar(const char16_t* name, const Ze_Variant* value) { return StoreVar(name, value); }
    long SetVarStr(const Ze_WString& name, const Ze_WString& value) { return StoreVarText(name, value); }
    long SetVarStr(const Ze_WString& name, const char16_t* value) { return StoreVarText(name, value); }
    long SetVarStr(const char16_t* name, const Ze_WString& value) { return StoreVarText(name, value); }
    long SetVarStr(const char16_t* name, const char16_t* value) { return StoreVarText(name, value); }

protected:
    ~Ze_VarSetters() = default;

    virtual long StoreVar(const char16_t* name, const Ze_Variant* value) = 0;
    virtual long StoreVarText(const char16_t* name, const char16_t* text) = 0;
};
