// Reading an object value's default property.
#include "value/variant_object.h"

namespace ze_value {

ObjectValue ReadObjectValue(const Ze_Variant& object, Ze_Variant& value) {
    value.Clear();
    const Ze_VarObject* reference = object.GetConstObject();
    // A null object is told apart from one that is gone: the first ends here as None, the second
    // gets null from GetLiveObject and is Failed.
    if (reference->GetObjectW() == nullptr)
        return ObjectValue::None;
    Ze_VarObjectBase* target = reference->GetLiveObject();
    if (target == nullptr)
        return ObjectValue::Failed;
    const char16_t* property = target->GetDefaultProp();
    if (property == nullptr)
        return ObjectValue::None;
    const Ze_Result result = target->GetProperty(reference->GetContext(), property, nullptr, value);
    // Only the code decides, so a property that reads as empty still counts as Read.
    return result.GetLastCode() == 0 ? ObjectValue::Read : ObjectValue::Failed;
}

}  // namespace ze_value
