// An image package reply from arbitrary bytes, as a download hands it to an
// image list: an error document, an error page, an "SK" package or a
// resource file. The list never reads outside the reply, and every image it
// keeps can be made into a bitmap or gives null.
#include <cstddef>
#include <cstdint>

#include "image_list_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Ze_Buffer body(data, static_cast<long>(size));
    Ze_ImageItemList list;
    Ze_Result result;
    list.TakeReply(Ze_WString(u"http://host/images"), body, result);
    ExerciseImageList(list);
    return 0;
}
