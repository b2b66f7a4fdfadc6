// The main window shows app/resources/card.jpg at its natural size and rings
// areas of it at fixed pixel positions, so the program depends on the
// picture's geometry.

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

struct Decoder
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf escape{};
    char message[JMSG_LENGTH_MAX] = {};
};

void escapeOnError(j_common_ptr common)
{
    auto *decoder = reinterpret_cast<Decoder *>(common->client_data);
    (*common->err->format_message)(common, decoder->message);
    std::longjmp(decoder->escape, 1);
}

struct FileCloser
{
    void operator()(std::FILE *f) const { std::fclose(f); }
};

struct Picture
{
    bool progressive = false;
    int width = 0;
    int height = 0;
    int components = 0;
    J_COLOR_SPACE colourSpace = JCS_UNKNOWN;
    std::vector<unsigned char> rgb;
};

// Reads the whole file, so a truncated or corrupt scan fails here rather than
// in front of the user. Returns an error message, empty on success.
std::string decode(const char *path, Picture &out)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file)
        return std::string("cannot open ") + path;

    Decoder d;
    d.info.err = jpeg_std_error(&d.errors);
    d.errors.error_exit = escapeOnError;
    d.info.client_data = &d;
    if (setjmp(d.escape)) {
        jpeg_destroy_decompress(&d.info);
        return d.message;
    }
    jpeg_create_decompress(&d.info);
    jpeg_stdio_src(&d.info, file.get());
    jpeg_read_header(&d.info, TRUE);
    out.progressive = d.info.progressive_mode;
    out.width = int(d.info.image_width);
    out.height = int(d.info.image_height);
    out.components = d.info.num_components;
    out.colourSpace = d.info.jpeg_color_space;

    d.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d.info);
    out.rgb.resize(std::size_t(d.info.output_width) * d.info.output_height * 3);
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW row = out.rgb.data() + std::size_t(d.info.output_scanline) * d.info.output_width * 3;
        jpeg_read_scanlines(&d.info, &row, 1);
    }
    jpeg_finish_decompress(&d.info);
    jpeg_destroy_decompress(&d.info);
    return {};
}

} // namespace

TEST(CardPhoto, IsAProgressive600x532ColourJpeg)
{
    Picture picture;
    ASSERT_EQ(decode(CARD_PHOTO_PATH, picture), "");
    EXPECT_TRUE(picture.progressive);
    EXPECT_EQ(picture.width, 600);
    EXPECT_EQ(picture.height, 532);
    EXPECT_EQ(picture.components, 3);
    EXPECT_EQ(picture.colourSpace, JCS_YCbCr);
}

TEST(CardPhoto, ShowsAGreenBoardWithGoldFingersAlongTheBottom)
{
    Picture picture;
    ASSERT_EQ(decode(CARD_PHOTO_PATH, picture), "");
    ASSERT_EQ(picture.rgb.size(), std::size_t(600) * 532 * 3);

    struct Mean { double r = 0, g = 0, b = 0; };
    auto mean = [&](int left, int top, int width, int height) {
        Mean m;
        for (int y = top; y < top + height; ++y) {
            for (int x = left; x < left + width; ++x) {
                const unsigned char *px = &picture.rgb[(std::size_t(y) * 600 + x) * 3];
                m.r += px[0];
                m.g += px[1];
                m.b += px[2];
            }
        }
        const double n = double(width) * height;
        return Mean{m.r / n, m.g / n, m.b / n};
    };

    // Bare solder mask between the jumpers and the edge connector.
    const Mean mask = mean(60, 330, 40, 20);
    EXPECT_GT(mask.g, mask.r + 20);
    EXPECT_GT(mask.g, mask.b + 20);

    // The eight-bit finger row below the board edge: gold is red and green over blue.
    const Mean fingers = mean(290, 505, 120, 12);
    EXPECT_GT(fingers.r, fingers.b + 40);
    EXPECT_GT(fingers.g, fingers.b + 25);
}
