// PNG files are written through the files area's replacing writer: the old
// picture stays when writing fails, its permissions are kept, and a link at
// the old guessable temporary name is not followed.
#include "osl/gdi/png_writer.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace osl {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PngWriter, ReplacesThePictureSafely) {
    char pattern[] = "/tmp/osl-png-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path folder = pattern;
    const fs::path picture = folder / "shot.png";
    const fs::path victim = folder / "victim.txt";
    { std::ofstream(picture) << "old"; }
    { std::ofstream(victim) << "victim"; }
    chmod(picture.c_str(), 0640);
    fs::create_symlink(victim, picture.string() + ".tmp");

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
    ASSERT_TRUE(WriteSurfacePng(surface, picture.c_str()));
    EXPECT_EQ(contentOf(picture).substr(1, 3), "PNG");
    EXPECT_EQ(contentOf(victim), "victim");
    struct stat st {};
    ASSERT_EQ(stat(picture.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // A folder in the picture's place: nothing written, nothing left over.
    fs::create_directories(folder / "taken.png" / "x");
    EXPECT_FALSE(WriteSurfacePng(surface, (folder / "taken.png").c_str()));
    std::size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        entries += entry.path().empty() ? 0 : 1;
    EXPECT_EQ(entries, 4u);  // shot.png, its planted link, victim.txt, taken.png
    cairo_surface_destroy(surface);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace osl
