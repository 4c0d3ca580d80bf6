// DatasetEvent: the sink through which a bound dataset tells a component
// about loads, failures and row and column changes. Components take it as
// their second base; each handler answers a result.
#pragma once

#include "ze_result.h"

class Ze_Variant;

class DatasetEvent {
public:
    virtual Ze_Result OnLoadCompleted(const char16_t* datasetId, int errorCode, const char16_t* errorMessage,
                                      int reason) = 0;
    virtual Ze_Result OnFail(const char16_t* datasetId, int errorCode, const char16_t* errorMessage) = 0;
    virtual Ze_Result CanColumnChange(const char16_t* datasetId, const char16_t* columnId, const Ze_Variant* oldValue,
                                      const Ze_Variant* newValue, int row) = 0;
    virtual Ze_Result OnColumnChanged(const char16_t* datasetId, const char16_t* columnId, const Ze_Variant* oldValue,
                                      const Ze_Variant* newValue, int row) = 0;
    virtual Ze_Result CanRowPosChange(const char16_t* datasetId, int oldRow, int newRow) = 0;
    virtual Ze_Result OnRowPosChanged(const char16_t* datasetId, int oldRow, int newRow) = 0;
    virtual Ze_Result OnRowInserted(const char16_t* datasetId, int row, int count) = 0;
    virtual Ze_Result OnRowDeleting(const char16_t* datasetId, int row, int count) = 0;
    virtual Ze_Result OnRowDeleted(const char16_t* datasetId, int row, int count) = 0;
    // The rows are about to be inserted, deleted, moved, hidden or replaced
    // (every record still at its row). Most components have no use for it.
    virtual Ze_Result OnRowsChanging(const char16_t* datasetId) {
        (void)datasetId;
        return {};
    }
    // A change that told of its parts (the notices above) has ended, with
    // the handlers of what it changed run: what waited for its end may go
    // on.
    virtual Ze_Result OnChangeEnded(const char16_t* datasetId) {
        (void)datasetId;
        return {};
    }

protected:
    DatasetEvent() = default;
    DatasetEvent(const DatasetEvent&) = default;
    DatasetEvent& operator=(const DatasetEvent&) = default;
    // Sinks are never deleted through this interface.
    ~DatasetEvent() = default;
};
