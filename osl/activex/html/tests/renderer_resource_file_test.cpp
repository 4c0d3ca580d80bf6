// Resource bytes between the program and the renderer: what the program
// writes into one sealed file comes back in the renderer item by item,
// where it lies, for as long as someone holds it; a file shorter than its
// items say gives nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "osl/activex/html_view.h"
#include "protocol/renderer_resource_file_internal.h"

namespace osl::renderer {
namespace {

struct Sealed {
    OwnedFd file;
    std::vector<std::uint64_t> lengths;
};

Sealed Batch(const std::vector<std::string>& items) {
    ResourceBatch batch;
    Sealed sealed;
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_TRUE(batch.Add("http://h/" + std::to_string(i), items[i]));
        sealed.lengths.push_back(items[i].size());
    }
    sealed.file = batch.Seal();
    return sealed;
}

TEST(RendererResourceFile, ItemsComeBackAsWrittenAndOutliveTheirDescriptor) {
    const std::vector<std::vector<std::string>> cases = {
        {"first", "", std::string(70000, 'x') + "end"},
        {""},  // a file of one empty resource: nothing to map, but it stands
        {"", ""},
    };
    for (const auto& items : cases) {
        Sealed sealed = Batch(items);
        ASSERT_GE(sealed.file.Get(), 0);
        std::optional<MappedResources> mapped = MapResourceFile(sealed.file.Get(), sealed.lengths);
        ASSERT_TRUE(mapped) << items.size() << " items";
        sealed.file = OwnedFd();
        // What the view's loader hands out: present, empty or not.
        std::vector<HtmlResourceBytes> held;
        for (const std::string_view item : mapped->items)
            held.emplace_back(mapped->keeper, item);
        mapped.reset();
        ASSERT_EQ(held.size(), items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            ASSERT_TRUE(held[i]) << "item " << i;
            EXPECT_EQ(*held[i], items[i]) << "item " << i;
        }
    }
}

TEST(RendererResourceFile, LengthsTheFileDoesNotHoldGiveNothing) {
    Sealed sealed = Batch({"twelve bytes"});
    const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    const std::vector<std::vector<std::uint64_t>> refused = {{13}, {12, 1}, {most}, {most, 2}, {2, most}};
    for (const auto& lengths : refused)
        EXPECT_FALSE(MapResourceFile(sealed.file.Get(), lengths)) << lengths.size() << " lengths";
    EXPECT_FALSE(MapResourceFile(-1, {0}));
    EXPECT_TRUE(MapResourceFile(sealed.file.Get(), {4, 8}));
}

}  // namespace
}  // namespace osl::renderer
