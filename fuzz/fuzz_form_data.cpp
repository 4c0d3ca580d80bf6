// The form data set of a page's fields and the data the program sends for
// a submission the renderer reports: any bytes as a form's fields (kind,
// flags, name and value each), built into its data set as the renderer
// builds it, reset, and encoded as the program encodes what it is told,
// query and body.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "browser/html_form_data_internal.h"
#include "view/html_form_fields_internal.h"

namespace {

// The next piece of the input up to a 0 byte.
std::string_view Piece(std::string_view& rest) {
    const std::size_t end = rest.find('\0');
    const std::string_view piece = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return piece;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace osl::html_detail;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<FieldState> fields;
    while (!rest.empty() && fields.size() < 256) {
        const auto head = static_cast<unsigned char>(rest.front());
        rest.remove_prefix(1);
        FieldState field;
        field.kind = static_cast<FieldKind>(head % 10);
        field.form = (head >> 4) % 3 - 1;
        field.disabled = (head & 0x80) != 0;
        field.checked = (head & 0x40) != 0;
        field.name = Piece(rest);
        field.value = Piece(rest);
        field.initialValue = field.value.substr(0, field.value.size() / 2);
        field.caret = field.value.size() / 3;
        field.caret = PreviousCharacter(field.value, NextCharacter(field.value, field.caret));
        if (field.kind == FieldKind::kSelect) {
            field.options.push_back({field.value, field.name, false});
            field.selected = static_cast<int>(head % 3) - 1;
        }
        fields.push_back(std::move(field));
    }
    const FormFieldList set = FormDataSet(fields, 0, static_cast<int>(size % 7));
    const auto asIs = [](const std::string& text) {
        return text;
    };
    const std::string body = FormUrlEncoded(set, asIs);
    (void)WithQuery(fields.empty() ? std::string_view("http://h/a?b#c") : std::string_view(fields[0].name), body);
    if (!fields.empty())
        CheckRadio(fields, fields.size() - 1);
    ResetForm(fields, 0);
    return 0;
}
