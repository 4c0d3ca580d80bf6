// The event rows the plug-in's sub-form hosts (the tab, its pages, the div)
// share: the form events of their child contexts and the window events
// they all fire with the same signature.
#pragma once

#include "ze_component_tables.h"

namespace ze_subform_rows {
// The form events a child context fires on its form.
enum FormEventId : int { kOnInitId = 0, kOnLoadCompletedId = 1, kOnErrorId = 2, kOnUnloadCompletedId = 3 };

inline constexpr tag_ZE_EVENTINFO kOnInit{kOnInitId, u"OnInit", -1, 0, 0, u"OnInit(obj)"};
inline constexpr tag_ZE_EVENTINFO kOnLoadCompleted{kOnLoadCompletedId,     u"OnLoadCompleted", -1, 0, 0,
                                                   u"OnLoadCompleted(obj)"};
inline constexpr tag_ZE_EVENTINFO kOnError{kOnErrorId, u"OnError", -1, 0, 0, u"OnError(obj,nErrorCode,strErrorMsg)"};
inline constexpr tag_ZE_EVENTINFO kOnUnloadCompleted{kOnUnloadCompletedId,     u"OnUnloadCompleted", -1, 0, 0,
                                                     u"OnUnloadCompleted(obj)"};
inline constexpr tag_ZE_EVENTINFO kOnActivate{ZE_EVENT_ONACTIVATE, u"OnActivate", -1, 0, 0, u"OnActivate(obj)"};
inline constexpr tag_ZE_EVENTINFO kOnDeactivate{ZE_EVENT_ONDEACTIVATE, u"OnDeactivate", -1, 0, 0, u"OnDeactivate(obj)"};
inline constexpr tag_ZE_EVENTINFO kOnClick{ZE_EVENT_ONCLICK, u"OnClick", -1, 0, 0, u"OnClick(obj,nX,nY)"};
inline constexpr tag_ZE_EVENTINFO kOnMouseUp{
    ZE_EVENT_ONMOUSEUP, u"OnMouseUp", -1, 0, 0, u"OnMouseUp(obj,nButton,nX,nY)"};
inline constexpr tag_ZE_EVENTINFO kOnSize{ZE_EVENT_ONSIZE, u"OnSize", -1, 0, 0, u"OnSize(obj,nCx,nCy)"};
}  // namespace ze_subform_rows
