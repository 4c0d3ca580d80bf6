// Ze_DatasetComp: one dataset of a form made into a non-visual component.
// Seen by scripts both as a dataset (its primary base) and as a component.
// Only the bases are declared here; the members come with the form's
// dataset handling.
#pragma once

#include "ze_component.h"
#include "ze_exprdataset.h"

class Ze_DatasetComp : public Ze_ExprDataset, public Ze_Component {
public:
    // The dataset view of the component.
    Ze_ExprDataset* GetExprDataset() noexcept { return this; }

protected:
    Ze_DatasetComp() = default;
};
