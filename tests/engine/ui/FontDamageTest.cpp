/*
 * Checks that damaged font files are refused with an error naming the file, and that the shipped
 * ones load and render. Damaged variants are made in memory from the real fonts, written to a
 * temporary folder, then given both to Font::LoadFile and to a FontLibrary beside a good face. The
 * folder is made before each test and removed after it, so no test sees another's files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"

using namespace engine;

namespace {

using Bytes = std::vector<unsigned char>;

// Opening at the end makes tellg give the file size, and the seek back is needed before reading. A
// file that cannot be opened gives -1, clamped to 0, so the result is empty rather than a huge
// allocation.
Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    Bytes b(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return b;
}

// Takes its own copy, so the source font stays whole for the next case. The min keeps resize from
// padding a short file with zeros.
Bytes Cut(Bytes b, std::size_t length) {
    b.resize(std::min(length, b.size()));
    return b;
}

// Font files damaged the ways a bad download or a full disk leaves them,
// written to a folder of this test process.
class FontDamageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("tarnwick-font-damage-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = (dir_ / name).string();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a caller loads it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::filesystem::path dir_;
};

TEST_F(FontDamageTest, ADamagedFontIsRefusedByNameWithoutCrashing) {
    const Bytes latin = ReadAll(FontLibrary::kLatinPath);
    const Bytes cjk = ReadAll(FontLibrary::kCjkPath);
    // These must stop the test: an unread font would be empty, and the byte edits below would
    // write past its end.
    ASSERT_GT(latin.size(), 100000u);
    ASSERT_GT(cjk.size(), 2000000u);
    Bytes garbledHeader = latin;
    for (int i = 0; i < 4; ++i) garbledHeader[i] = 'X';
    Bytes garbledDirectory = latin;
    // An sfnt file has a 12-byte header and then 16-byte table records, so this spoils the first
    // eight records and leaves the header intact.
    for (std::size_t i = 12; i < 12 + 16 * 8; ++i) garbledDirectory[i] = 0xff;
    Bytes random(4096);
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (auto& b : random) b = static_cast<unsigned char>(rng());
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty.ttf", {}},
        {"cut-in-header.ttf", Cut(latin, 8)},
        {"cut-in-table-directory.ttf", Cut(latin, 100)},
        {"cut-in-outlines.ttf", Cut(latin, latin.size() / 2)},
        {"cut-in-last-table.ttf", Cut(latin, latin.size() - 100)},
        // The outlines are cut away while the glyph locations before them survive.
        {"cjk-cut-in-outlines.ttf", Cut(cjk, cjk.size() / 2)},
        {"garbled-header.ttf", garbledHeader},
        {"garbled-table-directory.ttf", garbledDirectory},
        {"random-bytes.ttf", random},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write(c.name, c.bytes);
        std::string error;
        EXPECT_EQ(Font::LoadFile(path, &error), nullptr);
        EXPECT_NE(error.find(path), std::string::npos) << error;
        // The file exists, so the message must not blame a missing one.
        EXPECT_EQ(error.find("not found"), std::string::npos) << error;

        // The first face is good and has an 'A', so the null glyph below shows that one bad file
        // disables the whole library.
        FontLibrary lib({FontLibrary::kLatinPath, path});
        EXPECT_FALSE(lib.ok());
        EXPECT_NE(lib.error().find(path), std::string::npos) << lib.error();
        EXPECT_EQ(lib.GetGlyph(U'A', 20), nullptr);  // text draws nothing rather than half a font
    }
}

// The path exists, so a check for existence alone would let the folder through.
TEST_F(FontDamageTest, AFolderNamedLikeAFontIsRefusedByName) {
    const std::string path = (dir_ / "DejaVuSans.ttf").string();
    std::filesystem::create_directories(path);
    std::string error;
    EXPECT_EQ(Font::LoadFile(path, &error), nullptr);
    EXPECT_NE(error.find("not a usable font: " + path), std::string::npos) << error;
}

TEST_F(FontDamageTest, EveryShippedFaceLoadsAndRendersItsGlyphs) {
    struct Case {
        const char* path;
        char32_t codepoint;
    };
    for (const Case c : {Case{FontLibrary::kLatinPath, U'g'}, Case{FontLibrary::kCjkPath, U'击'},
                         Case{FontLibrary::kIconPath, char32_t{0xf005}}}) {
        SCOPED_TRACE(c.path);
        std::string error;
        auto font = Font::LoadFile(c.path, &error);
        ASSERT_NE(font, nullptr) << error;
        const int glyph = font->GlyphIndex(c.codepoint);
        // Glyph 0 is the font's "missing character" glyph, so a face lacking the character fails
        // here.
        ASSERT_NE(glyph, 0);
        EXPECT_GT(font->Advance(glyph), 0);
        int ascent = 0, descent = 0, gap = 0;
        font->VerticalMetrics(ascent, descent, gap);
        EXPECT_GT(ascent, 0);
        // Descent is measured from the baseline, with negative values below it.
        EXPECT_LT(descent, 0);
        const Font::Bitmap b = font->Rasterize(glyph, font->ScaleForPixels(24));
        EXPECT_GT(b.width, 4);
        EXPECT_GT(b.height, 4);
        EXPECT_LE(b.height, 30);
        // One coverage byte per pixel, with no padding between rows.
        EXPECT_EQ(b.coverage.size(), static_cast<std::size_t>(b.width * b.height));
        // Counts pixels more than half covered, so a blank bitmap of the right size still fails.
        int inked = 0;
        for (unsigned char v : b.coverage) inked += v > 128;
        EXPECT_GT(inked, 10);
    }
}

}  // namespace
