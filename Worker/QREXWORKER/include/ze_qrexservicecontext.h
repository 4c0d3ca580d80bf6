// Ze_QrexServiceContext: the script context of a service. It gives service
// scripts and template handlers the job's variables and datasets, the
// service's member variables, the reserved variables of the database side
// and the service-script commands, and the extension's functions when one
// is loaded. Names are matched without regard to letter case. A name that
// no scope of the script knows becomes a variable of the worker when the
// script assigns to it.
#pragma once

#include "ze_exprcontext.h"

class Ze_QrexService;
class Ze_SvcWrapper;

class Ze_QrexServiceContext : public Ze_ExprContext {
public:
    explicit Ze_QrexServiceContext(Ze_QrexService* service);
    ~Ze_QrexServiceContext() override;
    Ze_QrexServiceContext(const Ze_QrexServiceContext&) = delete;
    Ze_QrexServiceContext& operator=(const Ze_QrexServiceContext&) = delete;

    int GetVarType(const Ze_WString& name, Ze_ExprObjInfo& info) override;
    int GetMethodType(const Ze_WString& name, Ze_ExprObjInfo& info) override;
    Ze_Result GetVarValue(const Ze_WString& name, Ze_Variant& value) override;
    Ze_Result SetVarValue(const Ze_WString& name, const Ze_Variant& value, int create) override;
    Ze_Result GetExtFuncValue(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret,
                              Ze_ExprContext* caller) override;
    void OnRunTimeError(const Ze_Result& result) override;

    void SetExtAPI(Ze_SvcWrapper* wrapper) noexcept { m_extApi = wrapper; }
    // Binds the dataset the handlers see as current (null unbinds).
    void BindDataset(Ze_Dataset* dataset);
    void SetLists(Ze_VariableList* variables, Ze_DatasetList* datasets);
    // Makes an entry of the dataset's deleted-row store the current row.
    void SetOriginalRow(int index);
    // Makes a live row of the bound dataset the current row (again after
    // entries of the deleted-row store were current).
    void SetLiveRow(int row);

private:
    // 1 when the name is a reserved variable; value filled.
    bool ReadReserved(const Ze_WString& name, Ze_Variant& value);
    // 0 written, 1 read-only, -1 not reserved.
    int WriteReserved(const Ze_WString& name, const Ze_Variant& value);

    Ze_QrexService* m_service;
    Ze_SvcWrapper* m_extApi = nullptr;
};
