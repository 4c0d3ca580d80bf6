// The shape: its words stored as written or falling back, BKColor as its
// own fill, the geometry of each kind and line width, and what it paints
// (read back from a memory surface): the default line, the inset outline,
// the fill without an outline at width 0, "Dot" drawn solid, nothing while
// invisible.
#include <memory>
#include <string>

#include "context_test_support.h"
#include "memory_surface_test_support.h"
#include "shape/shape.h"
#include "shape/shape_painter.h"

namespace {

// Puts a Ze_Shape on a test form and examines it at three levels: the property text read back, the
// geometry that ZeShapeGeometryOf computes without drawing, and the pixels OnDraw leaves on a
// memory surface. MakeShape has to run before Read, Geometry or OnDraw, since they use the shape
// it creates. It can be called again within a test: the previous shape is destroyed and a new one
// starts from a 100 x 40 box at the origin, plus the attributes given.
class ShapeTest : public FormTest {
protected:
    void TearDown() override {
        if (shape)
            (void)shape->DestroyComponent();
        shape.reset();
        FormTest::TearDown();
    }
    void MakeShape(std::initializer_list<std::pair<const char16_t*, const char16_t*>> attrs) {
        Ze_NamedStrList list = Attributes({{u"Left", u"0"}, {u"Top", u"0"}, {u"Width", u"100"}, {u"Height", u"40"}});
        for (const auto& [name, value] : attrs)
            list.AddStr(Ze_WString(name), Ze_WString(value), 0);
        if (shape)
            (void)shape->DestroyComponent();
        shape = std::make_unique<Ze_Shape>();
        (void)shape->InitObject(&context);
        // ASSERT_EQ needs a function returning void, and a failure leaves just this helper: the
        // calling test carries on.
        ASSERT_EQ(shape->SuperCreateComponent(u"s1", &list, nullptr, 10, 0).GetLastCode(), 0);
    }
    std::string Read(const char16_t* name) {
        Ze_Variant out;
        (void)shape->GetProperty(nullptr, name, nullptr, out);
        return Utf8(out.ToString());
    }
    ZeShapeGeometry Geometry() { return ZeShapeGeometryOf(*shape, shape->GetRect()); }

    std::unique_ptr<Ze_Shape> shape;
};

TEST_F(ShapeTest, WordsAreStoredAsWrittenOrFallBack) {
    MakeShape({});
    struct Case {
        const char16_t* name;
        const char16_t* written;
        const char* read;
    };
    // The cases run in order on one shape, so earlier writes matter. After RoundRect, "circle"
    // reads LINE: a bad word gives the default, not the previous value. An empty LineColor reads
    // 255, the red written just before, while an empty BKColor goes to -1. Colours hold red in the
    // low byte, so blue is 255 * 65536 = 16711680.
    const Case cases[] = {
        {u"Type", u"RoundRect", "RoundRect"},
        {u"Type", u"circle", "LINE"},
        {u"LineStyle", u"Dot", "Dot"},
        {u"LineStyle", u"dotted", "SOLID"},
        {u"LineKind", u"ldiagonal", "ldiagonal"},
        {u"LineKind", u"", "HORIZON"},
        {u"BKColor", u"red", "255"},
        {u"BKColor", u"-1", "-1"},
        {u"BKColor", u"blue", "16711680"},
        {u"BKColor", u"", "-1"},
        {u"LineColor", u"red", "255"},
        {u"LineColor", u"", "255"},
        {u"LineWidth", u"3", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.name) + "=" + Utf8(c.written));
        // A word that is not accepted still returns 0; the fallback shows only when the property
        // is read.
        EXPECT_EQ(shape->SetProperty(nullptr, c.name, nullptr, Ze_Variant(c.written)).GetLastCode(), 0);
        EXPECT_EQ(Read(c.name), c.read);
    }
}

TEST_F(ShapeTest, GeometryFollowsKindAndLineWidth) {
    MakeShape({});
    ZeShapeGeometry g = Geometry();
    // The default line runs from the right edge to the left, at half the height: 40 / 2 = 20.
    EXPECT_EQ(std::make_pair(g.from.x, g.from.y), std::make_pair(100, 20));
    EXPECT_EQ(std::make_pair(g.to.x, g.to.y), std::make_pair(0, 20));
    EXPECT_EQ(g.corner, 8) << "a 100 x 40 round rectangle has 8 x 8 corners";
    MakeShape({{u"LineWidth", u"4"}});
    g = Geometry();
    // An even width insets unevenly: 4 / 2 = 2 at the left and top, but 1 at the right and bottom,
    // giving 99 and 39.
    EXPECT_EQ(g.box.left, 2);
    EXPECT_EQ(g.box.top, 2);
    EXPECT_EQ(g.box.right, 99);
    EXPECT_EQ(g.box.bottom, 39);
    MakeShape({{u"LineWidth", u"3"}, {u"LineKind", u"Vertical"}});
    g = Geometry();
    EXPECT_EQ(g.box.right, 99) << "an odd width insets the same on every side";
    // The vertical line stands at half the width, 100 / 2 = 50, and starts 1 down, the inset of a
    // 3-pixel line.
    EXPECT_EQ(std::make_pair(g.from.x, g.from.y), std::make_pair(50, 1));
    MakeShape({{u"LineKind", u"RDiagonal"}});
    g = Geometry();
    // This diagonal starts at the right edge and ends at the bottom; the default line width leaves
    // both uninset.
    EXPECT_EQ(std::make_pair(g.from.x, g.to.y), std::make_pair(100, 40));
}

TEST_F(ShapeTest, PaintsTheDefaultLineTheInsetOutlineAndTheFill) {
    MakeShape({});
    {
        MemorySurface s(120, 60);
        (void)shape->OnDraw(s.dc(), 0, 0);
        // The one-pixel line lies on row 20, so rows 19 and 21 keep the surface's white.
        EXPECT_EQ(s.At(50, 20), osl::RGB(0, 0, 0));
        EXPECT_EQ(s.At(50, 19), MemorySurface::kWhite);
        EXPECT_EQ(s.At(50, 21), MemorySurface::kWhite);
    }
    MakeShape({{u"Type", u"Rectangle"}, {u"LineWidth", u"4"}, {u"LineColor", u"red"}, {u"LineStyle", u"Dot"}});
    {
        // The top edge is sampled every 3 pixels from 10 to 88, away from the corners, so that the
        // gaps of a dotted pen would show up as white.
        MemorySurface s(120, 60);
        (void)shape->OnDraw(s.dc(), 0, 0);
        // A 4-pixel pen centred on the inset box, drawn solid all along.
        for (int x = 10; x < 90; x += 3)
            EXPECT_EQ(s.At(x, 2), osl::RGB(255, 0, 0)) << x;
        EXPECT_EQ(s.At(50, 20), MemorySurface::kWhite) << "no fill";
    }
    MakeShape({{u"Type", u"Rectangle"}, {u"LineWidth", u"0"}, {u"BKColor", u"lime"}});
    {
        MemorySurface s(120, 60);
        (void)shape->OnDraw(s.dc(), 0, 0);
        // With line width 0 the fill is painted on its own: the middle and a point next to the
        // corner have the same colour.
        EXPECT_EQ(s.At(50, 20), osl::RGB(0, 255, 0));
        EXPECT_EQ(s.At(1, 1), osl::RGB(0, 255, 0)) << "no outline";
    }
    MakeShape({{u"Visible", u"FALSE"}});
    {
        MemorySurface s(120, 60);
        (void)shape->OnDraw(s.dc(), 0, 0);
        EXPECT_EQ(s.At(50, 20), MemorySurface::kWhite);
    }
}

}  // namespace
