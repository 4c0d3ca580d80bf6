// Filling a dataset component's rows: loads from its URL and their replies
// (whole or in parts), a transaction's output, XML text and another dataset
// component. Each outcome is reported as OnLoadCompleted or OnError; a
// reply that brings no usable dataset leaves the rows alone.
#include "ze_cachemng.h"
#include "ze_codepage.h"
#include "ze_commparam.h"
#include "ze_context.h"
#include "ze_dataset_codes.h"
#include "ze_datasetcomp.h"
#include "ze_msgview.h"
#include "ze_platformglobal.h"
#include "ze_text.h"

namespace {

// Fills m_data, either at once from XML or another dataset, or through a request. LoadData, Append
// and Load meet in StartLoad, which notes the mode and has GetDatasetStream pass the component to
// the cache manager. The reply enters through SetDSList and TakeReply, and further parts through
// SetNextData and TakeNextPart. Between those calls the state lives in m_append, m_errorCode and
// m_errorMsg, so a further part relies on what the first reply stored. Scripts learn the outcome
// from the events fired at the end of each path.
constexpr const char16_t* kOutputDataset = u"output";

// One line per message: the code in decimal, ':' and the text.
Ze_WString ResultLines(const Ze_Result& result) {
    Ze_WString text;
    (void)Ze_MsgView().GetMsgStr(ZeGetLocaleCP(), text, &result, ZE_MSG_CODE_DECIMAL, u':', ZE_MSG_UNQUOTED, u'"');
    return text;
}

// Loads element into data, emptied first. The class library drops a
// colinfo whose id is empty or taken; such a column definition makes the
// dataset XML bad, since the rows would lose the column's cells.
bool LoadDatasetElement(Ze_Dataset& data, const Ze_DOMElement& element) {
    int defined = 0;
    for (int i = 0; i < element.children.Count(); ++i) {
        const Ze_DOMElement& child = element.children[i];
        if ((child.type == ZE_DOM_ELEMENT || child.type == ZE_DOM_EMPTY_ELEMENT) &&
            ze_stricmpW(child.tag, u"colinfo") == 0)
            ++defined;
    }
    // Both tests are needed because a dropped column does not by itself make the load fail. With
    // three colinfo elements of which two share an id, only two normal columns arrive, 2 >= 3 is
    // false and the element is rejected.
    return data.LoadDataXml(element, 1) >= 0 && data.GetNormalCount() >= defined;
}

// Any state other than the two part states, 0 included, counts as a finished load.
int ReasonOfPart(int state) {
    if (state == ZE_REPLY_FIRST_PART)
        return ZE_LOAD_FIRST_PART;
    if (state == ZE_REPLY_FURTHER_PART)
        return ZE_LOAD_FURTHER_PART;
    return ZE_LOAD_DONE;
}

}  // namespace

Ze_Result Ze_DatasetComp::LoadData(int) {
    return StartLoad(0);
}

Ze_Result Ze_DatasetComp::Append() {
    return StartLoad(1);
}

Ze_Result Ze_DatasetComp::Load(const char16_t* url) {
    // A null URL clears the stored one, so the following load takes the path without a transfer.
    m_url = url != nullptr ? Ze_WString(url) : Ze_WString();
    return LoadData();
}

Ze_Result Ze_DatasetComp::StartLoad(int append) {
    // Stored before the early return below, because the reply handler reads it later to choose
    // between adding rows and replacing them.
    m_append = append;
    Ze_Context* context = Ze_Component::GetContext();
    // With preload off, a load asked for while the context is still loading is skipped and
    // reported as success, and m_ready keeps its value. A script's Load or Append sets m_preload
    // to 1 first and so gets past this.
    if (m_preload == 0 && context != nullptr && context->GetState() == ZE_CONTEXT_LOADING)
        return {};
    m_ready = 0;
    Ze_Result result = GetDatasetStream();
    // Adds the component's id on top of the cause already recorded, so the result holds both
    // messages.
    if (result.GetLastCode() != 0)
        result.AddMsg(ze_ErrLoadDataset, GetID());
    return result;
}

Ze_Result Ze_DatasetComp::GetDatasetStream() {
    // Until a reply or a local outcome overwrites it, the stored state is code 1 with an empty
    // message.
    m_errorCode = 1;
    m_errorMsg.Empty();
    Ze_Result result;
    Ze_Context* context = Ze_Component::GetContext();
    if (context == nullptr)
        return result.AddMsg(ze_ErrNoContainer, GetID());
    if (context->GetPlatformGlobal() == nullptr)
        return result.AddMsg(ze_ErrNoApplication);
    if (!m_url.IsEmpty()) {
        // A load is a transaction without inputs or callback whose output
        // list copies the reply's "Output" into this dataset. A manager
        // that was never given its adapters cannot transfer anything and
        // counts as absent: nothing is started.
        Ze_PlatformGlobal* application = context->GetPlatformGlobal();
        Ze_CacheMng* manager = application->GetCacheMng();
        if (manager == nullptr || manager->GetAdapterManager() == nullptr)
            return result;
        const Ze_WString id = GetID();
        // The component passes itself along with the request. The output list pairs its id with
        // the reply's dataset: for the id "ds1" the text is "ds1=Output".
        return manager->GetDataset(this, id, m_url, Ze_WString(), nullptr, nullptr, id + u"=Output", m_argument,
                                   Ze_WString(), *application->GetShareVarList());
    }
    // Without a URL there is nothing to wait for, so the component is ready at once. The event is
    // fired only if it already has columns and rows; an empty dataset becomes ready silently.
    m_ready = 1;
    if (ColCount() > 0 && GetRowCount() > 0) {
        SetError(0, Ze_WString(u"data is ready,but there is no URL data!"));
        FireOnLoadCompleted(0, m_errorMsg, ZE_LOAD_DONE);
    }
    return result;
}

// A configured server dataset id is binding: if the reply lacks it, the result is null even when
// other datasets came. Without one, the dataset named "output" is preferred, then the first in the
// list.
const Ze_Dataset* Ze_DatasetComp::PickReplyDataset(const Ze_DatasetList& datasets) const {
    if (!m_serverDatasetId.IsEmpty())
        return datasets.GetItem(static_cast<const char16_t*>(m_serverDatasetId));
    if (const Ze_Dataset* output = datasets.GetItem(kOutputDataset))
        return output;
    return datasets.GetItem(0);
}

// Checks in order: failure of the request itself, a negative server code, then a missing dataset.
// Each of these returns before m_data is changed, so the old rows survive, though the row position
// has already gone back to 0.
void Ze_DatasetComp::TakeReply(const Ze_Result& requestResult, int serverCode, const Ze_WString& serverMessage,
                               int state, const Ze_DatasetList& datasets) {
    (void)SetRowPosition(0);
    if (requestResult.GetLastCode() != 0) {
        Ze_Result report = requestResult;
        if (Ze_Context* context = Ze_Component::GetContext())
            context->FireOnError(GetID(), report);
        FireOnFail(requestResult.GetLastCode(), ResultLines(requestResult), 1);
        return;
    }
    // Zero and positive codes pass as success. A positive one is kept in m_errorCode and reaches
    // the OnLoadCompleted handler together with the server's message.
    if (serverCode < 0) {
        FireOnFail(serverCode, serverMessage, 1);
        return;
    }
    SetError(serverCode, serverMessage);
    const Ze_Dataset* reply = PickReplyDataset(datasets);
    if (reply == nullptr) {
        Ze_Result missing;
        missing.AddMsg(ze_ErrNoReplyDataset,
                       m_serverDatasetId.IsEmpty() ? Ze_WString(kOutputDataset) : m_serverDatasetId);
        SetError(ze_ErrNoReplyDataset, ResultLines(missing));
        FireOnFail(ze_ErrNoReplyDataset, m_errorMsg, 1);
        return;
    }
    if (m_append != 0) {
        // Updates are switched off while the rows are added and back on afterwards; leaving out
        // the second call would keep them off.
        m_data.SetUpdate(0);
        (void)m_data.Append(reply, 0, 0);
        m_data.SetUpdate(1);
        // State 0 ends the append mode, so a later reply replaces the rows. With any other state
        // the mode stays set.
        if (state == 0)
            m_append = 0;
    } else {
        (void)m_data.Assign(reply);
        m_data.SetUpdate(1);
    }
    // Only a missing message is replaced; a text sent by the server is passed on as it is.
    if (m_errorMsg.IsEmpty())
        m_errorMsg = u"Success to Load the Data!";
    FireOnLoadCompleted(m_errorCode, m_errorMsg, ReasonOfPart(state));
}

void Ze_DatasetComp::SetStream(Ze_CommParam*) {}

void Ze_DatasetComp::SetDSList(Ze_CommParam* request) {
    if (request != nullptr)
        TakeReply(request->result, request->errorCode, request->errorMsg, request->state, request->datasets);
}

void Ze_DatasetComp::SetNextData(Ze_CommParam* request) {
    if (request != nullptr)
        TakeNextPart(request->state, request->reply);
}

void Ze_DatasetComp::TakeNextPart(int state, const Ze_Buffer& bytes) {
    m_data.SetUpdate(0);
    int more = 0;
    (void)m_data.LoadNext(bytes, 0, more);
    m_data.SetUpdate(1);
    // A further part brings no code or message of its own, so the event repeats those stored by
    // TakeReply.
    FireOnLoadCompleted(m_errorCode, m_errorMsg, ReasonOfPart(state));
}

int Ze_DatasetComp::Assign(const Ze_Dataset* source) {
    if (m_data.Copy(source, 0) < 0) {
        FireOnFail(-1, Ze_WString(u"Fail to Assign the Dataset of Source"), 1);
        return 1;
    }
    (void)SetRowPosition(0);
    m_data.SetUpdate(1);
    SetError(0, Ze_WString(u"Success to Assign the Dataset of Source"));
    FireOnLoadCompleted(0, m_errorMsg, ZE_LOAD_DONE);
    return 1;
}

void Ze_DatasetComp::RejectDatasetXml() {
    Ze_Result rejected;
    rejected.AddMsg(ze_ErrDatasetXml, GetID());
    // Must precede FireOnFail, which is given m_errorMsg as its text.
    SetError(ze_ErrDatasetXml, ResultLines(rejected));
    FireOnFail(ze_ErrDatasetXml, m_errorMsg, 1);
}

int Ze_DatasetComp::LoadContentsElement(const Ze_DOMElement& element) {
    if (!LoadDatasetElement(m_data, element)) {
        RejectDatasetXml();
        return 0;
    }
    m_data.SetUpdate(1);
    SetError(0, Ze_WString(u"Success to Load the Dataset"));
    FireOnLoadCompleted(0, m_errorMsg, ZE_LOAD_DONE);
    return 1;
}

// Expects a Dataset element directly below root and loads the first one. Empty text, a parse
// failure or a missing element returns 0 without an event; a Dataset element that is found but
// rejected also fires OnError.
int Ze_DatasetComp::LoadDataXML(const Ze_WString& xml) {
    SetError(0, Ze_WString(u"Success to LoadXML!"));
    m_append = 0;
    Ze_XmlDOM document(1, 1, 0);
    if (xml.IsEmpty() || document.Load(static_cast<const char16_t*>(xml), xml.GetLength()) != 1)
        return 0;
    const Ze_DOMElement* root = document.GetItem(u"root", 0);
    const Ze_DOMElement* dataset = root != nullptr ? root->children.GetItem(u"Dataset", 0) : nullptr;
    if (dataset == nullptr)
        return 0;
    return LoadContentsElement(*dataset);
}

int Ze_DatasetComp::AppendDataset(const Ze_WString& id, int, int) {
    Ze_Context* context = Ze_Component::GetContext();
    Ze_DatasetComp* other = context != nullptr ? context->GetDatasetComp(id) : nullptr;
    if (other == nullptr)
        return 0;
    // The source is told of the read before its rows are taken.
    other->GetSafeDataset()->NoticeRead();
    const int appended = m_data.Append(other->GetSafeDataset(), 0, 0);
    // Success is judged by the columns present after the append, not by the number of rows: adding
    // from a source without rows to a dataset that has columns still fires OnLoadCompleted and
    // returns the count from Append.
    if (ColCount() <= 0) {
        FireOnFail(-1, Ze_WString(u"Fail to Append!"), 0);
        return 0;
    }
    SetError(0, Ze_WString(u"Success to Append the Data!"));
    FireOnLoadCompleted(0, m_errorMsg, ZE_LOAD_APPENDED);
    return appended;
}
