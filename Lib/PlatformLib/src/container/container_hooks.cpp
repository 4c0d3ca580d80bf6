// Operations of the container that a derived container may build on: a
// right click it may answer, and writing one cell of a dataset.
#include "ze_container.h"
#include "ze_datasetcomp.h"

namespace {
constexpr int kNoDatasetForScript = static_cast<int>(0x83b03150);
}  // namespace

Ze_Result Ze_Container::FireRButtonDown(osl::HWND, unsigned, osl::POINT) {
    return {};
}

Ze_Result Ze_Container::SetColumn(const Ze_WString& datasetId, int row, int column, const Ze_Variant& value) {
    Ze_Result result;
    Ze_DatasetComp* dataset = GetDatasetComp(datasetId);
    if (dataset == nullptr)
        return result.AddMsg(kNoDatasetForScript, datasetId);
    (void)dataset->SetColumn(row, column, &value, nullptr);
    return result;
}
