// Reading an object value's default property.
#include "value/variant_object.h"

namespace ze_value {

ObjectValue ReadObjectValue(const Ze_Variant& object, Ze_Variant& value) {
    value.Clear();
    const Ze_VarObject* reference = object.GetConstObject();
    Ze_VarObjectBase* target = reference->GetObjectW();
    if (target == nullptr)
        return ObjectValue::None;
    const char16_t* property = target->GetDefaultProp();
    if (property == nullptr)
        return ObjectValue::None;
    const Ze_Result result = target->GetProperty(reference->GetContext(), property, nullptr, value);
    return result.GetLastCode() == 0 ? ObjectValue::Read : ObjectValue::Failed;
}

}  // namespace ze_value
