// Images of a form by id: the image list of the context's application group
// first, then the application's own list (its resource package). The lists
// lend out shared bitmaps; what a context hands out it takes back the same
// way. An id or bitmap that neither list knows is reported to the form.
#include "ze_context.h"
#include "ze_context_codes.h"
#include "ze_imageitemlist.h"
#include "ze_platformglobal.h"

namespace {
constexpr char16_t kImageSource[] = u"Aldervane";
}  // namespace

Ze_ImageItemList* Ze_Context::GetGroupImages() const {
    return m_application != nullptr ? m_application->GetAppImgList(m_groupId) : nullptr;
}

osl::HBITMAP Ze_Context::CreateBitmap(const Ze_WString& imageId, Ze_ImageReport unknownIdReport) {
    osl::HBITMAP bitmap = nullptr;
    if (Ze_ImageItemList* group = GetGroupImages())
        bitmap = group->CreateBitmap(imageId);
    if (bitmap == nullptr && m_application != nullptr) {
        if (Ze_ImageItemList* own = m_application->GetImageList())
            bitmap = own->CreateBitmap(imageId);
    }
    if (bitmap == nullptr) {
        Ze_Result result;
        result.AddMsg(ze_ErrImageNotFound, imageId);
        if (unknownIdReport == Ze_ImageReport::WhenRunning)
            FireOnErrorWhenRunning(kImageSource, result);
        else
            FireOnError(kImageSource, result);
    }
    return bitmap;
}

void Ze_Context::DestroyBitmap(osl::HBITMAP bitmap) {
    if (bitmap == nullptr)
        return;
    Ze_ImageItemList* group = GetGroupImages();
    if (group != nullptr && group->DestroyBitmap(bitmap) == 1)
        return;
    Ze_ImageItemList* own = m_application != nullptr ? m_application->GetImageList() : nullptr;
    if (own != nullptr && own->DestroyBitmap(bitmap) == 1)
        return;
    Ze_Result result;
    result.AddMsg(ze_ErrImageRelease, Ze_WString(u"DestroyBitmap"));
    FireOnError(kImageSource, result);
}
