// The static: its alignment and type words, the expression a bound static
// shows on the current row (again after the row moves), and what it paints
// (read back from a memory surface): a plain label only its text, a group
// box its frame half a text line down with a gap where its caption is.
#include <memory>
#include <string>

#include "edit/edit_test_support.h"
#include "memory_surface_test_support.h"
#include "static/static_label.h"

namespace {

class StaticTest : public ReflectingFormTest {
protected:
    void SetUp() override {
        ReflectingFormTest::SetUp();
        data.AddColumn(u"name", ZE_COL_STRING, 0, 1);
        for (const char16_t* name : {u"Ann", u"Bob"})
            data.SetColumn(data.AppendRow(0), u"name", Ze_WString(name));
        (void)datasetComp.SetRowPosition(0);
        context.dataset = &datasetComp;
    }
    void TearDown() override {
        if (label)
            (void)label->DestroyComponent();
        label.reset();
        ReflectingFormTest::TearDown();
    }
    void MakeStatic(std::initializer_list<std::pair<const char16_t*, const char16_t*>> attrs) {
        Ze_NamedStrList list = Attributes({{u"Width", u"100"}, {u"Height", u"40"}, {u"FontSize", u"12"}});
        for (const auto& [name, value] : attrs)
            list.AddStr(Ze_WString(name), Ze_WString(value), 0);
        if (label)
            (void)label->DestroyComponent();
        label = std::make_unique<Ze_Static>();
        (void)label->InitObject(&context);
        ASSERT_EQ(label->SuperCreateComponent(u"t1", &list, nullptr, 10, 0).GetLastCode(), 0);
    }
    std::string Read(const char16_t* name) {
        Ze_Variant out;
        (void)label->GetProperty(nullptr, name, nullptr, out);
        return Utf8(out.ToString());
    }

    Ze_Dataset data;
    edit_testing::NameDatasetComp datasetComp{&data};
    std::unique_ptr<Ze_Static> label;
};

TEST_F(StaticTest, AlignmentWordsSetBothFormats) {
    MakeStatic({});
    struct Case {
        const char16_t* align;
        const char16_t* valign;
        const char* alignRead;
        const char* valignRead;
        int horizontal;
        int vertical;
    };
    const Case cases[] = {
        {u"VCENTER", nullptr, "VCENTER", "Middle", 1, Ze_Static::kMiddle},
        {u"center", u"Bottom", "center", "Bottom", 1, Ze_Static::kBottom},
        {u"Right", u"middle", "Right", "middle", 2, Ze_Static::kMiddle},
        {u"justify", u"upper", "Left", "Top", 0, Ze_Static::kTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.align));
        (void)label->SetProperty(nullptr, u"Align", nullptr, Ze_Variant(c.align));
        if (c.valign != nullptr)
            (void)label->SetProperty(nullptr, u"VAlign", nullptr, Ze_Variant(c.valign));
        EXPECT_EQ(Read(u"Align"), c.alignRead);
        EXPECT_EQ(Read(u"VAlign"), c.valignRead);
        EXPECT_EQ(label->GetHorizontalFormat(), c.horizontal);
        EXPECT_EQ(label->GetVerticalFormat(), c.vertical);
    }
    (void)label->SetProperty(nullptr, u"Type", nullptr, Ze_Variant(u"GroupBox"));
    EXPECT_EQ(Read(u"Type"), "GroupBox");
    (void)label->SetProperty(nullptr, u"Type", nullptr, Ze_Variant(u"frame"));
    EXPECT_EQ(Read(u"Type"), "LABEL");
    (void)label->SetProperty(nullptr, u"BorderColor", nullptr, Ze_Variant(u"red"));
    (void)label->SetProperty(nullptr, u"BorderColor", nullptr, Ze_Variant(u""));
    EXPECT_EQ(Read(u"BorderColor"), "255") << "an empty colour keeps the last one";
}

TEST_F(StaticTest, ABoundExpressionShowsTheCurrentRowAndFollowsItsMoves) {
    MakeStatic({{u"BindDataset", u"ds"}, {u"Column", u"name"}, {u"Expr", u"name + \"!\""}});
    (void)label->SetProperty(nullptr, u"Text", nullptr, Ze_Variant(u"ignored"));
    EXPECT_EQ(Utf8(label->GetText()), "Ann!");
    // The binding writes Text again when the row moves.
    (void)datasetComp.SetRowPosition(1);
    (void)label->SetProperty(nullptr, u"Text", nullptr, Ze_Variant(u"Bob"));
    EXPECT_EQ(Utf8(label->GetText()), "Bob!");
    // Without a binding the expression is not used.
    MakeStatic({{u"Expr", u"name + \"!\""}});
    (void)label->SetProperty(nullptr, u"Text", nullptr, Ze_Variant(u"plain"));
    EXPECT_EQ(Utf8(label->GetText()), "plain");
}

TEST_F(StaticTest, APlainLabelPaintsOnlyItsText) {
    MakeStatic({{u"Text", u"HH"}});
    MemorySurface s(120, 60);
    (void)label->OnDraw(s.dc(), 0, 0);
    bool inked = false;
    for (int y = 0; y < 20 && !inked; ++y)
        for (int x = 0; x < 20 && !inked; ++x)
            inked = s.Inked(x, y);
    EXPECT_TRUE(inked) << "text drawn from the top-left corner";
    EXPECT_FALSE(s.Inked(99, 39)) << "no frame";
    EXPECT_FALSE(s.Inked(50, 0)) << "no frame";
}

TEST_F(StaticTest, AGroupBoxFrameHasAGapForItsCaption) {
    MakeStatic({{u"Type", u"GROUPBOX"}, {u"Border", u"Flat"}, {u"Text", u"Group"}});
    MemorySurface s(120, 60);
    (void)label->OnDraw(s.dc(), 0, 0);
    // The frame's top edge runs half a text line down; find it on the left.
    int frameTop = -1;
    for (int y = 0; y < 20 && frameTop < 0; ++y)
        if (s.Inked(1, y) && s.Inked(2, y))
            frameTop = y;
    ASSERT_GT(frameTop, 2);
    EXPECT_TRUE(s.Inked(95, frameTop)) << "the top edge goes on right of the caption";
    // Inside the gap, the top edge's row holds only caption ink, not a line.
    int gapRun = 0;
    for (int x = 12; x < 40; ++x)
        gapRun += s.Inked(x, frameTop) ? 0 : 1;
    EXPECT_GT(gapRun, 0);
    EXPECT_TRUE(s.Inked(0, 39)) << "the bottom edge";
}

}  // namespace
