// A submitted form's data as it goes out: application/x-www-form-urlencoded
// (names and values in the page's charset, a space as '+', every byte but
// letters, digits and "*-._" percent-encoded) and the address of a GET
// submission (the action's query and fragment replaced by the data).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace osl::html_detail {

using FormFieldList = std::vector<std::pair<std::string, std::string>>;

// `charset` turns a name or value (UTF-8) into the page's charset.
std::string FormUrlEncoded(const FormFieldList& fields, const std::function<std::string(const std::string&)>& charset);
std::string WithQuery(std::string_view action, std::string_view query);

}  // namespace osl::html_detail
