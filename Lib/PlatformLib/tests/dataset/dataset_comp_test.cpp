// The dataset component in a running form: its inline rows, replies whole
// and in parts, transaction outputs, XML text and contents, its script
// events and the questions a script may refuse, and its property and
// method names.
#include "dataset_form_fixture.h"
#include "ze_commparam.h"
#include "ze_component_codes.h"

namespace {

// Drives the dataset component of a running form and checks what each step leaves behind: the
// rows, the error code and the log of script events. Start comes first in the tests, since it
// loads the form with the rows Ann and Bob, sets ds and empties the log. A test then hands over a
// reply, a transaction output, XML text or a property. The script's handlers append to one string,
// L with code and reason, E with a code, C for a column question and F for a form error, so one
// comparison covers both which events fired and their order.
constexpr int kNoReplyDataset = ze_ErrNoReplyDataset;

// Builds a dataset as a reply would carry it, with one STRING column and a row for each name in
// the order given. AppendRow answers the index of the new row, which is where SetColumn then
// writes.
Ze_Dataset ReplyRows(const char16_t* id, std::initializer_list<const char16_t*> names) {
    Ze_Dataset data;
    data.SetId(Ze_WString(id));
    data.AddColumn(u"name", ZE_COL_STRING, 20, 0);
    for (const char16_t* name : names)
        data.SetColumn(data.AppendRow(0), u"name", Ze_WString(name));
    return data;
}

using DatasetCompTest = DatasetFormTest;

// The rows come from the Contents element in the form's own text, so the dataset is ready although
// no reply was ever handed over.
TEST_F(DatasetCompTest, InlineRowsAreReadyWhenTheFormStarts) {
    Start();
    EXPECT_EQ(ds->IsReady(), 1);
    EXPECT_EQ(ds->RowCount(), 2);
    EXPECT_EQ(ds->GetCurrentRow(), 0);
    EXPECT_EQ(Name(1), "Bob");
    EXPECT_EQ(Utf8(ds->GetID()), "ds");
}

// Which dataset of a reply is taken: ServiceDSetID, else "output", else the
// first; a name that matches nothing keeps the old rows.
TEST_F(DatasetCompTest, ReplyDatasetIsChosenByServiceDatasetId) {
    struct Case {
        const char16_t* serviceDatasetId;
        std::string firstName;
        std::string log;
    };
    // The empty id falls to "output" even though "other" stands first in the list, and OUTPUT
    // finds "output", so ids match in any case.
    const Case cases[] = {
        {u"", "Out", "L0/0;"},
        {u"other", "Oth", "L0/0;"},
        {u"OUTPUT", "Out", "L0/0;"},
        {u"nothere", "Ann", ErrorEntry(kNoReplyDataset)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.serviceDatasetId));
        // Starting anew for each case puts Ann back into row 0, without which the "nothere" case
        // could not show that the old rows stayed.
        Start();
        ASSERT_EQ(ds->SetProperty(&container, u"ServiceDSetID", nullptr, Ze_Variant(c.serviceDatasetId)).GetLastCode(),
                  0);
        Ze_DatasetList reply(0);
        const Ze_Dataset other = ReplyRows(u"other", {u"Oth"});
        const Ze_Dataset output = ReplyRows(u"output", {u"Out", u"Put"});
        reply.AddDataset(u"other", &other);
        reply.AddDataset(u"output", &output);
        // The arguments are the result of the request, the server's error code and text, the kind
        // of reply and its datasets. Kind 0 is a reply that comes whole.
        ds->TakeReply(Ze_Result(), 0, Ze_WString(), 0, reply);
        EXPECT_EQ(Name(0), c.firstName);
        EXPECT_EQ(Log(), c.log);
        container.Clear();
    }
}

TEST_F(DatasetCompTest, NoOutputAndNoNameTakesTheFirstDataset) {
    Start();
    Ze_DatasetList reply(0);
    const Ze_Dataset first = ReplyRows(u"first", {u"One"});
    reply.AddDataset(u"first", &first);
    ds->TakeReply(Ze_Result(), 0, Ze_WString(), 0, reply);
    EXPECT_EQ(Name(0), "One");
    // One row, not three: a reply replaces Ann and Bob and adds nothing to them.
    EXPECT_EQ(ds->RowCount(), 1);
}

TEST_F(DatasetCompTest, AReplyInThreePartsGivesReasonsOneTwentyZero) {
    Start();
    const Ze_Dataset all = ReplyRows(u"output", {u"A", u"B", u"C", u"D", u"E"});
    Ze_Dataset head = ReplyRows(u"output", {u"A", u"B"});
    Ze_DatasetList reply(0);
    reply.AddDataset(u"output", &head);
    // The first part replaces the old rows, and the later parts add to it. The kind of part sets
    // the reason the script sees: 1 for the first, 20 for a further one, 0 for the last, the same
    // 0 that a whole reply gives.
    ds->TakeReply(Ze_Result(), 0, Ze_WString(), ZE_REPLY_FIRST_PART, reply);
    Ze_Buffer part;
    // Takes two rows from index 2, C and D; the call below takes one row from index 4, E. With A
    // and B from the head that makes 2 + 2 + 1 = 5 rows.
    ASSERT_GT(all.SaveNext(part, 2, 2), 0);
    ds->TakeNextPart(ZE_REPLY_FURTHER_PART, part);
    // Emptied so that nothing of C and D can stand in front of E in the last part.
    part.Empty();
    ASSERT_GT(all.SaveNext(part, 4, 1), 0);
    ds->TakeNextPart(ZE_REPLY_LAST_PART, part);
    EXPECT_EQ(Log(), "L0/1;L0/20;L0/0;");
    ASSERT_EQ(ds->RowCount(), 5);
    EXPECT_EQ(Name(2), "C");
    EXPECT_EQ(Name(4), "E");
}

// The request engine hands replies over as the request record.
TEST_F(DatasetCompTest, TheEngineDeliversRepliesThroughTheRequestRecord) {
    Start();
    Ze_CommParam request;
    const Ze_Dataset all = ReplyRows(u"output", {u"A", u"B", u"C"});
    const Ze_Dataset head = ReplyRows(u"output", {u"A"});
    request.datasets.AddDataset(u"output", &head);
    // The state in the record plays the role the kind has in TakeReply: the first of many gives
    // reason 1, the last gives 0.
    request.state = ZE_COMM_FIRST_OF_MANY;
    ds->SetDSList(&request);
    request.state = ZE_COMM_LAST;
    // B and C go into the record's own reply buffer, which is where SetNextData finds them; the
    // head brought only A, so the total is 1 + 2 = 3.
    ASSERT_GT(all.SaveNext(request.reply, 1, 2), 0);
    ds->SetNextData(&request);
    EXPECT_EQ(Log(), "L0/1;L0/0;");
    EXPECT_EQ(ds->RowCount(), 3);
    EXPECT_EQ(Name(2), "C");
}

TEST_F(DatasetCompTest, FailedRequestsAndServerErrorsKeepTheRows) {
    Start();
    Ze_DatasetList reply(0);
    const Ze_Dataset output = ReplyRows(u"output", {u"Out"});
    reply.AddDataset(u"output", &output);
    // The request itself went well here, but the server answered -1. The reply still carries a
    // dataset that could be loaded, and it must be ignored.
    ds->TakeReply(Ze_Result(), -1, Ze_WString(u"denied"), 0, reply);
    Ze_Result failed;
    // The constant is larger than the greatest int, so it needs the cast and becomes negative, and
    // the log entry shows that negative number. The server's code is 0 this time, so the failure
    // comes from the result alone.
    failed.AddMsg(static_cast<int>(0x83b03026));
    ds->TakeReply(failed, 0, Ze_WString(), 0, reply);
    // A failed request is reported twice: to the form (F) and as the
    // dataset's OnError.
    EXPECT_EQ(Log(), ErrorEntry(-1) + "F;" + ErrorEntry(static_cast<int>(0x83b03026)));
    EXPECT_EQ(Name(0), "Ann");
}

TEST_F(DatasetCompTest, AppendKeepsTheOldRowsUntilTheNextLoad) {
    Start();
    Ze_DatasetList reply(0);
    const Ze_Dataset output = ReplyRows(u"output", {u"Cy"});
    reply.AddDataset(u"output", &output);
    // Without a cache manager nothing is sent: the reply is handed over as
    // the request engine would.
    EXPECT_EQ(ds->Append().GetLastCode(), 0);
    ds->TakeReply(Ze_Result(), 0, Ze_WString(), 0, reply);
    EXPECT_EQ(ds->RowCount(), 3);
    EXPECT_EQ(Name(2), "Cy");
    // LoadData ends the appending: the same reply that made 2 + 1 = 3 rows above now replaces them
    // all and leaves one.
    EXPECT_EQ(ds->LoadData().GetLastCode(), 0);
    ds->TakeReply(Ze_Result(), 0, Ze_WString(), 0, reply);
    EXPECT_EQ(ds->RowCount(), 1);
}

TEST_F(DatasetCompTest, AssignTakesATransactionOutput) {
    Start();
    const Ze_Dataset source = ReplyRows(u"x", {u"Tx"});
    // Plants an error so that the 0 read back below proves that Assign clears it.
    ds->SetError(5, Ze_WString(u"before"));
    // The id "x" plays no part, since Assign takes the dataset it is given without choosing by
    // name. It counts as a whole load and so fires reason 0.
    EXPECT_EQ(ds->Assign(&source), 1);
    EXPECT_EQ(Name(0), "Tx");
    EXPECT_EQ(ds->GetErrorCode(), 0);
    EXPECT_EQ(Log(), "L0/0;");
}

TEST_F(DatasetCompTest, LoadDataXmlAcceptsARootWithADataset) {
    Start();
    // Rows gives a narrow string, which is widened as UTF-8, code page 65001, before it is joined
    // to the wide markup.
    EXPECT_EQ(ds->LoadDataXML(
                  Ze_WString(u"<root><Dataset>" + Ze_WString(Rows("Zoe").c_str(), -1, 65001) + u"</Dataset></root>")),
              1);
    EXPECT_EQ(Name(0), "Zoe");
    EXPECT_EQ(Log(), "L0/0;");
    // Markup without root and Dataset loads nothing and fires nothing.
    ClearLog();
    EXPECT_EQ(ds->LoadDataXML(Ze_WString(u"<other/>")), 0);
    // This text has both names but is never closed, and it is turned down as quietly as the wrong
    // root above.
    EXPECT_EQ(ds->LoadDataXML(Ze_WString(u"<root><Dataset>")), 0);
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Name(0), "Zoe");
}

TEST_F(DatasetCompTest, BadDatasetXmlIsReportedAsOnError) {
    Start();
    // The markup is well formed, and the fault is the column id "a" declared twice. That is found
    // while the dataset is read, so unlike the unreadable texts of the test before it fires
    // OnError and leaves its code behind.
    const Ze_WString twice(
        u"<root><Dataset><colinfo id=\"a\" type=\"STRING\"/><colinfo id=\"a\" type=\"INT\"/>"
        u"</Dataset></root>");
    EXPECT_EQ(ds->LoadDataXML(twice), 0);
    EXPECT_EQ(Log(), ErrorEntry(ze_ErrDatasetXml));
    EXPECT_EQ(ds->GetErrorCode(), ze_ErrDatasetXml);
}

TEST_F(DatasetCompTest, ContentsTextLoadsOrIsRefused) {
    Start();
    Ze_WString good(u"<Contents>" + Ze_WString(Rows("Kim,Lee").c_str(), -1, 65001) + u"</Contents>");
    // Success has the code 1 here, not the 0 that GetContents answers below.
    EXPECT_EQ(ds->SetContents(good).GetLastCode(), 1);
    EXPECT_EQ(ds->RowCount(), 2);
    Ze_WString saved;
    EXPECT_EQ(ds->GetContents(saved).GetLastCode(), 0);
    EXPECT_NE(Utf8(saved).find("Kim"), std::string::npos);

    Ze_WString unparsed(u"<Contents><record>");
    EXPECT_EQ(MessageCodes(ds->SetContents(unparsed)), (std::vector<int>{ze_ErrXmlUnparsed, ze_ErrContentsElement}));
    Ze_WString otherName(u"<Other/>");
    // The text overload gives both messages even for a well formed element of the wrong name. The
    // element overload below has no text to parse and gives only the second.
    EXPECT_EQ(MessageCodes(ds->SetContents(otherName)), (std::vector<int>{ze_ErrXmlUnparsed, ze_ErrContentsElement}));
    Ze_DOMElement element;
    element.tag = u"Other";
    EXPECT_EQ(MessageCodes(ds->SetContents(&element)), std::vector<int>{ze_ErrContentsElement});
    // The refusals left the rows alone.
    EXPECT_EQ(Name(1), "Lee");
}

// A script's CanColumnChange decides only with an integer.
TEST_F(DatasetCompTest, CanColumnChangeRefusesOnlyWithIntegerZero) {
    struct Case {
        Ze_Variant answer;
        std::string name;
    };
    // The text "false" does not refuse, because the type of the answer counts before its value;
    // the integer 1 allows the change too.
    const Case cases[] = {{Ze_Variant(0), "Ann"}, {Ze_Variant(u"false"), "Zed"}, {Ze_Variant(1), "Zed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.answer.ToString()));
        Start();
        // The handler CanChange returns this script variable. It must be set after Start, which
        // loads the script afresh with the answer 1.
        ASSERT_EQ(container.GetScript()->SetVarValue(Ze_WString(u"answer"), c.answer).GetLastCode(), 0);
        const Ze_Variant value(u"Zed");
        (void)ds->SetColumn(0, Ze_WString(u"name"), &value, nullptr);
        EXPECT_EQ(Name(0), c.name);
        // Compares just the beginning of the log, which shows that the question was put whether or
        // not the change went through.
        EXPECT_EQ(Log().substr(0, 2), "C;");
        container.Clear();
    }
}

TEST_F(DatasetCompTest, SwitchingFireEventOnAfterAHeldBackLoadGivesReasonNine) {
    Start();
    ASSERT_EQ(ds->SetProperty(&container, u"FireEvent", nullptr, Ze_Variant(0)).GetLastCode(), 0);
    Ze_Variant flag;
    ASSERT_EQ(ds->GetProperty(&container, u"FireEvent", nullptr, flag).GetLastCode(), 0);
    // The integer 0 was set, but the property reads back as a truth value.
    EXPECT_EQ(Utf8(flag.ToString()), "false");
    const Ze_Dataset source = ReplyRows(u"x", {u"Tx"});
    (void)ds->Assign(&source);
    ASSERT_EQ(ds->SetProperty(&container, u"FireEvent", nullptr, Ze_Variant(1)).GetLastCode(), 0);
    // Setting the same value again sends nothing.
    ASSERT_EQ(ds->SetProperty(&container, u"FireEvent", nullptr, Ze_Variant(1)).GetLastCode(), 0);
    // The load gives reason 0 and the switch from off to on gives reason 9. A third entry would
    // mean that the repeated set had fired as well.
    EXPECT_EQ(Log(), "L0/0;L0/9;");
}

TEST_F(DatasetCompTest, PropertiesAndMethodsByName) {
    Start();
    for (const char16_t* text : {u"TRUE", u"true", u"1"}) {
        (void)ds->SetProperty(&container, u"Auto", nullptr, Ze_Variant(text));
        EXPECT_EQ(ds->IsPreLoad(), 1);
    }
    (void)ds->SetProperty(&container, u"Auto", nullptr, Ze_Variant(u"yes"));
    // An unknown word does not leave the value alone: the loop had turned preload on, and "yes"
    // turns it off.
    EXPECT_EQ(ds->IsPreLoad(), 0);
    EXPECT_EQ(MessageCodes(ds->SetProperty(&container, u"CodePage", nullptr, Ze_Variant(949))),
              std::vector<int>{ze_ErrNoProperty});
    EXPECT_EQ(MessageCodes(ds->SetProperty(&container, nullptr, nullptr, Ze_Variant(1))),
              std::vector<int>{ze_ErrPropertyNameNull});

    Ze_Variant ret;
    EXPECT_EQ(ds->CallMethod(&container, u"RowCount", nullptr, ret).GetLastCode(), 0);
    EXPECT_EQ(ret.ToInteger(), 2);
    // Listed by the component, carried out nowhere.
    for (const char16_t* name : {u"ConstColCount", u"GetTotalColumn"}) {
        const Ze_Result result = ds->CallMethod(&container, name, nullptr, ret);
        EXPECT_EQ(result.GetLastCode(), ze_ErrMethodCall) << Utf8(name);
    }
    // The Load method turns preload on and takes the URL.
    Ze_VariantList args;
    args.Add(Ze_Variant(u"data::list.xml"));
    EXPECT_EQ(ds->Action(u"Load", 3, &args, &ret).GetLastCode(), 0);
    // Preload was off after the "yes" above, so this 1 can only come from the Load call.
    EXPECT_EQ(ds->IsPreLoad(), 1);
    EXPECT_EQ(Utf8(ds->GetURL()), "data::list.xml");
}

TEST_F(DatasetCompTest, AppendDatasetTakesTheRowsOfAnother) {
    Start("", Dataset("more", "Cy"));
    // The source is found by its id among the form's datasets. The answer is the row count
    // afterwards, 2 + 1 = 3, the log shows reason 4, and an id that is not found answers 0.
    EXPECT_EQ(ds->AppendDataset(Ze_WString(u"more")), 3);
    EXPECT_EQ(Name(2), "Cy");
    EXPECT_EQ(Log(), "L0/4;");
    EXPECT_EQ(ds->AppendDataset(Ze_WString(u"missing")), 0);
}

}  // namespace
