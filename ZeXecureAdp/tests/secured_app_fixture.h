// The pieces of a secured fixture application that the end-to-end tests
// share: the script that lists a dataset's names, the form's two datasets
// (two local rows and an empty one the reply fills), and the data group and
// protocol lines that send the "data" prefix through the secured adapter to
// a gate. Each test composes its own form and definition around them.
#pragma once

#include <string>

// Rows(ds): "<count>: <name> <name> ...".
inline constexpr char kRowsScript[] = R"(function Rows(ds) {
    var text = ds.RowCount() + ":";
    for (var i = 0; i < ds.RowCount(); i += 1)
        text = text + " " + ds.GetColumn(i, "name");
    return text;
}
)";

// dsLocal holds Ann and Bob; dsBack receives the reply.
inline constexpr char kEchoDatasets[] = R"(    <Datasets>
      <Dataset Id="dsLocal"><Contents><colinfo id="name" size="20" type="STRING"/><record><name>Ann</name></record><record><name>Bob</name></record></Contents></Dataset>
      <Dataset Id="dsBack"><Contents><colinfo id="name" size="20" type="STRING"/></Contents></Dataset>
    </Datasets>
)";

// The "data" group at the gate's servlets.
inline std::string SecuredDataGroup(const std::string& gate) {
    return R"(    <DataGroup Prefix="data" URL="xecurehttp://)" + gate + R"(/app/servlets/"/>
)";
}

// The secured protocol, posting to the gate without caching.
inline std::string SecuredProtocol(const std::string& gate) {
    return R"(    <Protocol Id="xecurehttp" Name="ZeXecureAdp" XgateAddr=")" + gate +
           R"(" Method="POST" UseCache="0"/>
)";
}
