// Ze_DatasetCompList: the dataset components of one form context, owned by
// the list and found by id. It also carries the two writers of a
// transaction's request body (XML and binary), which follow the class
// library's whole-message forms block for block but write every dataset
// with a save type of its own.
#pragma once

#include <memory>
#include <vector>

#include "ze_buffer.h"
#include "ze_datasetlist.h"
#include "ze_rawlist.h"  // Ze_IntList
#include "ze_result.h"
#include "ze_string.h"
#include "ze_variable.h"

class Ze_DatasetComp;
class Ze_VarObjectBase;

class Ze_DatasetCompList {
public:
    Ze_DatasetCompList();
    // The list owns its components: sharing them with a copy would delete
    // them twice, so the list is neither copied nor assigned.
    Ze_DatasetCompList(const Ze_DatasetCompList&) = delete;
    Ze_DatasetCompList& operator=(const Ze_DatasetCompList&) = delete;
    virtual ~Ze_DatasetCompList();

    // Deletes every component, then empties the list.
    void Clear();
    // Takes ownership; the index, or -1 for null.
    int Add(std::unique_ptr<Ze_DatasetComp> component);
    int Count() const noexcept { return static_cast<int>(m_items.size()); }
    Ze_DatasetComp* GetItem(int index) const noexcept;
    Ze_DatasetComp* operator[](int index) const noexcept { return GetItem(index); }
    // The first component whose id equals id (case ignored), else null.
    Ze_DatasetComp* GetItem(const Ze_WString& id) const;
    Ze_DatasetComp* GetItem(const char16_t* id) const;
    int FindId(const char16_t* id) const;
    // The index of the entry holding that very object, else -1.
    int FindDataset(const Ze_VarObjectBase* object) const;
    // 1 when no component with preload on is still waiting for its rows.
    int IsLoadCompleted() const;
    // LoadData / FireReservedEvent of every component; the last answer.
    Ze_Result LoadAllData();
    Ze_Result FireReservedEvent();
    // Deletes count components from the one with that id on.
    Ze_Result Delete(const Ze_WString& id, int count);
    Ze_Result DeleteDataset(const char16_t* id);
    // Takes the component out of the list without deleting it; null when
    // it is not there.
    std::unique_ptr<Ze_DatasetComp> Detach(const Ze_DatasetComp* component);

    // The XML request body: declaration, then "root" holding "params" and
    // one "dataset" element per dataset written with its save type. The
    // byte length of out, or -1.
    static int ZeXmlDatasetListSave(const Ze_VariableList& vars, Ze_DatasetList& datasets, Ze_IntList& saveTypes,
                                    Ze_Buffer& out, unsigned codePage, const char16_t* encodingName);
    // The binary request body: block count, the variable block, then one
    // dataset block per dataset. The byte length of out; it does not fail.
    static int ZeBinDatasetListSave(const Ze_VariableList& vars, Ze_DatasetList& datasets, Ze_IntList& saveTypes,
                                    Ze_Buffer& out);

private:
    std::vector<std::unique_ptr<Ze_DatasetComp>> m_items;
};
