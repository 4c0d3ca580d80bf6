// The walk over an application's image packages: the application hands out
// the next list still to load and starts its download; the list reads the
// reply as the image packages' own reader does.
#include "ze_commparam.h"
#include "ze_imageitemlist.h"
#include "ze_imagepackagewalk.h"
#include "ze_platformglobal.h"

Ze_ImagePackageWalk::Step Ze_ImagePackageWalk::RequestNext(Ze_PlatformGlobal& application, Ze_CommBase& requester,
                                                           Ze_Result& failure) {
    Ze_Result result;
    m_list = application.GetImageList(&requester, nullptr, result);
    if (result.GetLastCode() < 0) {
        failure = result;
        return Step::Failed;
    }
    return m_list != nullptr ? Step::Requested : Step::Finished;
}

Ze_ImagePackageWalk::Step Ze_ImagePackageWalk::Take(Ze_PlatformGlobal& application, Ze_CommBase& requester,
                                                    Ze_CommParam& reply, Ze_Result& failure) {
    Ze_ImageItemList* list = m_list;
    m_list = nullptr;
    if (list == nullptr)
        return Step::Finished;
    list->SetStream(&reply);
    if (reply.result.GetLastCode() != 0) {
        failure = reply.result;
        return Step::Failed;
    }
    if (application.IsLoadCompletedImage() != 0)
        return Step::Finished;
    return RequestNext(application, requester, failure);
}
