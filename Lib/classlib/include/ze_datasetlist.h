// Ze_DatasetList: the datasets of one message, found by id ignoring ASCII
// case. Adding a dataset shares its rows, columns and changes (AssignNF),
// not its filter.
#pragma once

#include "ze_dataset.h"
#include "ze_objlist.h"

class Ze_DatasetList : public Ze_ObjList {
public:
    // Sorted by id unless sorted is 0.
    Ze_DatasetList();
    explicit Ze_DatasetList(int sorted);
    Ze_DatasetList(const Ze_DatasetList& other);
    Ze_DatasetList& operator=(const Ze_DatasetList& other);
    ~Ze_DatasetList();

    // First dataset with this id (linear, ignoring case); -1 when none.
    int FindId(const char16_t* id) const;
    // An existing id takes ds's content and keeps its index; otherwise a
    // copy of ds is added under id. Returns the index; -1 for a null ds and
    // an absent id.
    int AddDataset(const char16_t* id, const Ze_Dataset* ds);
    int AddDataset(const Ze_WString& id, const Ze_Dataset* ds);
    // -1 when absent, else 0.
    int DeleteDataset(const char16_t* id);

    const Ze_Dataset* GetItem(int i) const;
    const Ze_Dataset* GetItem(const char16_t* id) const;
    const Ze_Dataset& GetItemNN(int i) const;
    const Ze_Dataset& operator[](int i) const { return GetItemNN(i); }
    // Writable; with create an index beyond the end grows the list and
    // makes an empty dataset there. Null for a negative index.
    Ze_Dataset* GetSafeItem(int index, int create);
    // Writable dataset with this id; null when absent, whatever create says.
    Ze_Dataset* GetSafeItem(const char16_t* id, int create);
    // Shares other's datasets into this list; returns the count.
    int Append(const Ze_DatasetList* other);
};
