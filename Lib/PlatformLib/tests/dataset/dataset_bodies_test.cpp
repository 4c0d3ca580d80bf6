// The request bodies of a transaction: byte-exact where the layout is fixed,
// and side by side with the class library's whole-message writers, which
// they must match whenever every dataset has the same save type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ze_datasetcomplist.h"
#include "ze_stream.h"

namespace {

// Copies the content so that a failed comparison prints the bytes. A null pointer from the buffer
// becomes an empty vector.
std::vector<unsigned char> Bytes(const Ze_Buffer& buffer) {
    const unsigned char* p = buffer;
    return p != nullptr ? std::vector<unsigned char>(p, p + buffer.GetLength()) : std::vector<unsigned char>{};
}

// The length is passed along, so a zero byte inside the content does not cut the text short.
std::string Text(const Ze_Buffer& buffer) {
    const char* p = buffer;
    return p != nullptr ? std::string(p, static_cast<size_t>(buffer.GetLength())) : std::string();
}

// A dataset with an inserted, an updated and a deleted row once its first
// two rows were accepted, so every save type writes something different.
Ze_Dataset ChangedDataset(const char16_t* id) {
    Ze_Dataset ds;
    ds.SetId(Ze_WString(id));
    ds.AddColumn(u"name", ZE_COL_STRING, 0, 0);
    ds.AddColumn(u"age", ZE_COL_INT, 0, 0);
    for (const char16_t* name : {u"Ann", u"Bob", u"Cy"}) {
        const int row = ds.AppendRow(0);
        ds.SetColumn(row, u"name", Ze_WString(name));
        ds.SetColumn(row, u"age", 30);
    }
    // The rows added so far are the base state. After this Ann's age goes from 30 to 31, Bob is
    // deleted and Dee is added without an age, while Cy stays as he was.
    ds.SetUpdate(1);
    ds.SetColumn(0, u"age", 31);
    ds.DeleteRow(1);
    const int added = ds.AppendRow(1);
    ds.SetColumn(added, u"name", Ze_WString(u"Dee"));
    return ds;
}

// The arguments of one body. The dataset at index i is saved with the type at index i, so both
// lists must grow together.
struct Inputs {
    Ze_VariableList vars;
    Ze_DatasetList datasets{0};
    Ze_IntList saveTypes;

    // Adds to both lists in one step, which keeps their indexes in line.
    void AddDataset(const char16_t* id, int saveType) {
        const Ze_Dataset ds = ChangedDataset(id);
        datasets.AddDataset(id, &ds);
        saveTypes.Add(saveType);
    }
};

TEST(BinaryBody, NoInputsIsTheEmptyVariableBlockAlone) {
    Inputs in;
    Ze_Buffer out;
    // The returned length is the number of bytes in the body, here the 8 compared below.
    EXPECT_EQ(Ze_DatasetCompList::ZeBinDatasetListSave(in.vars, in.datasets, in.saveTypes, out), 8);
    EXPECT_EQ(Bytes(out), (std::vector<unsigned char>{0x00, 0x01, 0xFF, 0x10, 0x07, 0xD0, 0x00, 0x00}));
}

TEST(BinaryBody, EachDatasetBlockIsItsOwnSaveWithItsOwnType) {
    Inputs in;
    in.vars.AddStr(u"a", Ze_WString(u"1"));
    in.AddDataset(u"d0", 0);
    in.AddDataset(u"d1", 1);
    in.AddDataset(u"d2", 2);
    Ze_Buffer out;
    const int length = Ze_DatasetCompList::ZeBinDatasetListSave(in.vars, in.datasets, in.saveTypes, out);
    ASSERT_EQ(length, out.GetLength());

    Ze_Buffer expected;
    // The body opens with a count of its blocks, high byte first: one variable block and three
    // datasets make 4. With no datasets it is 1, as in the test above.
    const unsigned char count[2] = {0x00, 0x04};
    expected.Append(count, 2);
    in.vars.Save(expected, 0);
    // The index doubles as the save type, because d0, d1 and d2 were added with types 0, 1 and 2.
    for (int i = 0; i < 3; ++i)
        in.datasets.GetItem(i)->Save(expected, i);
    EXPECT_EQ(Bytes(out), Bytes(expected));
}

TEST(XmlBody, DeclaresTheCodePagesCharsetUnlessANameIsGiven) {
    Inputs in;
    Ze_Buffer out;
    ASSERT_GT(Ze_DatasetCompList::ZeXmlDatasetListSave(in.vars, in.datasets, in.saveTypes, out, 949, nullptr), 0);
    EXPECT_NE(Text(out).find("encoding=\"euc-kr\""), std::string::npos) << Text(out);

    // The same buffer is used again. That euc-kr is gone afterwards shows both that the given name
    // wins and that the old content was replaced, not appended to.
    ASSERT_GT(Ze_DatasetCompList::ZeXmlDatasetListSave(in.vars, in.datasets, in.saveTypes, out, 949, u"utf-8"), 0);
    EXPECT_NE(Text(out).find("encoding=\"utf-8\""), std::string::npos) << Text(out);
    EXPECT_EQ(Text(out).find("euc-kr"), std::string::npos);
}

TEST(XmlBody, EmptyParamsComeBeforeTheFirstDataset) {
    Inputs in;
    in.AddDataset(u"d0", 0);
    Ze_Buffer out;
    ASSERT_GT(Ze_DatasetCompList::ZeXmlDatasetListSave(in.vars, in.datasets, in.saveTypes, out, 1252, nullptr), 0);
    const std::string text = Text(out);
    // No variable was added, yet the params element must still be written, ahead of the datasets.
    const size_t params = text.find("<params");
    ASSERT_NE(params, std::string::npos) << text;
    EXPECT_LT(params, text.find("<dataset"));
}

// With one save type for every dataset, both bodies are the class
// library's whole messages of that mode, byte for byte.
TEST(Bodies, OneSaveTypeForAllMatchesTheWholeMessageWriters) {
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        Inputs in;
        // The less-than sign has to be escaped in XML, and the Hangul letter below does not exist
        // in code page 1252, so the writers must also agree on these harder cases.
        in.vars.AddStr(u"a", Ze_WString(u"1 < 2"));
        in.vars.AddStr(u"b", Ze_WString(u"\uD55C"));
        in.AddDataset(u"d0", mode);
        in.AddDataset(u"d1", mode);

        Ze_Buffer body, message;
        // The return values are compared as well as the bytes, so both writers must report the
        // same length.
        EXPECT_EQ(Ze_DatasetCompList::ZeBinDatasetListSave(in.vars, in.datasets, in.saveTypes, body),
                  ZeBinStreamSave(in.vars, in.datasets, message, mode));
        EXPECT_EQ(Bytes(body), Bytes(message));

        // Western, Korean and UTF-8 code pages, with the charset name left to the writer.
        for (unsigned codePage : {1252u, 949u, 65001u}) {
            EXPECT_EQ(
                Ze_DatasetCompList::ZeXmlDatasetListSave(in.vars, in.datasets, in.saveTypes, body, codePage, nullptr),
                ZeXmlStreamSave(in.vars, in.datasets, message, codePage, nullptr, mode));
            EXPECT_EQ(Text(body), Text(message));
        }
    }
}

TEST(XmlBody, MixedSaveTypesWriteEachDatasetInItsOwnMode) {
    Inputs mixed;
    mixed.AddDataset(u"d0", 0);
    mixed.AddDataset(u"d1", 2);
    Ze_Buffer body;
    ASSERT_GT(
        Ze_DatasetCompList::ZeXmlDatasetListSave(mixed.vars, mixed.datasets, mixed.saveTypes, body, 1252, nullptr), 0);

    // The same body pieced together from single-dataset messages.
    std::string expected;
    for (int i = 0; i < 2; ++i) {
        // A list of one dataset lets the whole-message writer, which takes a single mode, produce
        // each dataset in its own: 0 for the first and 2 for the second.
        Ze_DatasetList one(0);
        one.AddDataset(mixed.datasets.GetItem(i)->GetId(), mixed.datasets.GetItem(i));
        Ze_Buffer message;
        ZeXmlStreamSave(mixed.vars, one, message, 1252, nullptr, i == 0 ? 0 : 2);
        const std::string text = Text(message);
        const size_t from = text.find("<dataset");
        // Inside root, every element after the first is indented once.
        if (i > 0)
            expected.push_back('\t');
        // The cut starts at the tag itself and so loses the indentation before it, which is why
        // the tab is put back above for the second dataset.
        expected.append(text, from, text.rfind("</root>") - from);
    }
    const std::string text = Text(body);
    // The real body is cut in the same way, so its declaration and params stay out of the
    // comparison.
    const size_t from = text.find("<dataset");
    EXPECT_EQ(text.substr(from, text.rfind("</root>") - from), expected);
}

}  // namespace
