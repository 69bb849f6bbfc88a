/*
 * Tests the PNG decoders and encoder against files written by libpng itself or assembled chunk by
 * chunk. WritePng turns a PngSpec of plain sample numbers into a real file, and DecodeCases pairs
 * each stored layout with what DecodePngRaw and DecodePng should yield. HeaderOnly and Chunk build
 * headers declaring sizes that no real image data backs. Refusals go through both decoders, and
 * each must raise a FormatError whose message starts with the given name.
 */
#include "ondrel/png_image.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>

#include "test_support.h"

namespace ondrel {
namespace {

using test::FormatErrorOf;

// A picture in one of PNG's stored layouts, each sample given as a number.
struct PngSpec {
    int width, height, colortype, bitdepth;
    std::vector<std::vector<int>> samples;  // per row: every channel of every pixel
    std::vector<png_color> palette = {};
    std::vector<png_byte> trnsalpha = {};  // palette transparency
    bool interlaced = false;
};

void AppendBytes(png_structp png, png_bytep data, std::size_t length) {
    // libpng passes back the pointer given to png_set_write_fn, here the output vector, and each
    // call appends the next run of encoded bytes.
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Writes the spec with libpng's own encoder; libpng aborts on a broken spec, a fault of the test.
std::vector<uint8_t> WritePng(const PngSpec& spec) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, AppendBytes, nullptr);
    png_set_IHDR(png, info, spec.width, spec.height, spec.bitdepth, spec.colortype,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A palette and its transparency table are set only when the spec has them, so grey and RGB
    // cases carry neither.
    if (!spec.palette.empty())
        png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
    if (!spec.trnsalpha.empty())
        png_set_tRNS(png, info, spec.trnsalpha.data(), static_cast<int>(spec.trnsalpha.size()),
                     nullptr);
    png_write_info(png, info);
    std::vector<std::vector<png_byte>> rows;
    for (const std::vector<int>& samples : spec.samples) {
        // Rows are packed to whole bytes: five 2-bit samples take 10 bits, so (10 + 7) / 8 = 2
        // bytes, with the spare bits left zero.
        std::vector<png_byte> row((samples.size() * spec.bitdepth + 7) / 8);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // PNG stores sixteen-bit samples high byte first.
            if (spec.bitdepth == 16) {
                row[2 * i] = static_cast<png_byte>(samples[i] >> 8);
                row[2 * i + 1] = static_cast<png_byte>(samples[i]);
            } else {  // most significant bits first
                std::size_t bit = i * spec.bitdepth;
                // Below depth 8 each sample shifts into place from the top of its byte. At depth
                // 2, sample 3 starts at bit 6 and shifts by 8 - 2 - 6 = 0, landing in the low two
                // bits.
                row[bit / 8] |= static_cast<png_byte>(samples[i] << (8 - spec.bitdepth - bit % 8));
            }
        }
        rows.push_back(std::move(row));
    }
    // png_write_image takes an array of row pointers; `rows` owns the bytes they point at.
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> Chunk(const char* type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    // A chunk is its data length as 4 big-endian bytes, the four type letters, the data, then a
    // CRC-32 over type and data, also big-endian.
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<uint8_t>(data.size() >> shift));
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<uint8_t>(crc >> shift));
    return out;
}

// The signature and header of an 8-bit RGBA picture of the given size, then `rest`.
std::vector<uint8_t> HeaderOnly(uint32_t width, uint32_t height, const std::vector<uint8_t>& rest) {
    // The 13-byte IHDR body holds width and height big-endian, then bit depth 8, the colour type,
    // and zero compression, filter and interlace methods. No image data or end chunk follows
    // unless `rest` supplies them.
    std::vector<uint8_t> ihdr;
    for (uint32_t v : {width, height})
        for (int shift : {24, 16, 8, 0}) ihdr.push_back(static_cast<uint8_t>(v >> shift));
    ihdr.insert(ihdr.end(), {8, PNG_COLOR_TYPE_RGB_ALPHA, 0, 0, 0});
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> chunk = Chunk("IHDR", ihdr);
    out.insert(out.end(), chunk.begin(), chunk.end());
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

struct DecodeCase {
    const char* name;
    PngSpec spec;
    std::vector<uint32_t> raw;   // DecodePngRaw, row by row
    std::vector<uint32_t> argb;  // DecodePng
};

std::vector<DecodeCase> DecodeCases() {
    const std::vector<png_color> four = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {255, 0, 128}};
    std::vector<png_color> many(200, png_color{1, 2, 3});
    many[199] = {9, 8, 7};
    // Raw values keep what the file stores: palette indices, grey at 8 bits (a 16-bit 0x1234 keeps
    // its high byte 0x12), RGB packed as 0xRRGGBB, and no alpha. ARGB widens small greys (4-bit 7
    // becomes 0x77) and takes palette alpha from tRNS: index 1 gets 0x80, while indices 2 and 3,
    // past the two-entry table, are opaque.
    return {
        {"palette 2-bit with transparency",
         {5, 2, PNG_COLOR_TYPE_PALETTE, 2, {{0, 1, 2, 3, 1}, {3, 3, 0, 2, 1}}, four, {0, 128}},
         {0, 1, 2, 3, 1, 3, 3, 0, 2, 1},
         {0x000A141E, 0x8028323C, 0xFF46505A, 0xFFFF0080, 0x8028323C, 0xFFFF0080, 0xFFFF0080,
          0x000A141E, 0xFF46505A, 0x8028323C}},
        {"palette 8-bit",
         {2, 1, PNG_COLOR_TYPE_PALETTE, 8, {{199, 0}}, many},
         {199, 0},
         {0xFF090807, 0xFF010203}},
        {"grey 1-bit",
         {9, 1, PNG_COLOR_TYPE_GRAY, 1, {{1, 0, 1, 1, 0, 0, 0, 1, 1}}},
         {1, 0, 1, 1, 0, 0, 0, 1, 1},
         {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000,
          0xFFFFFFFF, 0xFFFFFFFF}},
        {"grey 4-bit",
         {3, 1, PNG_COLOR_TYPE_GRAY, 4, {{0, 7, 15}}},
         {0, 7, 15},
         {0xFF000000, 0xFF777777, 0xFFFFFFFF}},
        {"grey 16-bit",
         {2, 1, PNG_COLOR_TYPE_GRAY, 16, {{0x1234, 0xFF01}}},
         {0x12, 0xFF},
         {0xFF121212, 0xFFFFFFFF}},
        {"grey with alpha",
         {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {{200, 16, 3, 255}}},
         {200, 3},
         {0x10C8C8C8, 0xFF030303}},
        {"rgb 8-bit",
         {2, 2, PNG_COLOR_TYPE_RGB, 8, {{1, 2, 3, 4, 5, 6}, {250, 0, 7, 0, 0, 0}}},
         {0x010203, 0x040506, 0xFA0007, 0},
         {0xFF010203, 0xFF040506, 0xFFFA0007, 0xFF000000}},
        {"rgba 8-bit",
         {1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {{0x11, 0x22, 0x33, 0x44}}},
         {0x112233},
         {0x44112233}},
        {"rgb 16-bit",
         {1, 1, PNG_COLOR_TYPE_RGB, 16, {{0xAB00, 0xCDFF, 0x0101}}},
         {0xABCD01},
         {0xFFABCD01}},
    };
}

TEST(DecodePng, StoredValuesAndColoursOfEveryLayout) {
    for (const DecodeCase& c : DecodeCases()) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> png = WritePng(c.spec);
        Image raw = DecodePngRaw(png, c.name);
        EXPECT_EQ(raw.width, c.spec.width);
        EXPECT_EQ(raw.height, c.spec.height);
        EXPECT_EQ(raw.pixels, c.raw);
        Image argb = DecodePng(png, c.name);
        EXPECT_EQ(argb.pixels, c.argb);
        // ReadPngSize must agree with the decoders on width and height.
        PngSize size = ReadPngSize(png, c.name);
        EXPECT_EQ(size.width, c.spec.width);
        EXPECT_EQ(size.height, c.spec.height);
    }
}

TEST(DecodePng, InterlacedPictureIsAssembled) {
    // A 9 by 7 picture is not a whole number of 8 by 8 Adam7 blocks, so the passes cover the right
    // and bottom edges unevenly. Each pixel's channels come from its coordinates, so any misplaced
    // pixel shows.
    PngSpec spec{9, 7, PNG_COLOR_TYPE_RGB, 8, {}};
    std::vector<uint32_t> expected;
    for (int y = 0; y < spec.height; ++y) {
        spec.samples.emplace_back();
        for (int x = 0; x < spec.width; ++x) {
            spec.samples.back().insert(spec.samples.back().end(), {x * 20, y * 30, x + y});
            expected.push_back(uint32_t(x * 20) << 16 | uint32_t(y * 30) << 8 | uint32_t(x + y));
        }
    }
    spec.interlaced = true;
    EXPECT_EQ(DecodePngRaw(WritePng(spec), "mask").pixels, expected);
}

TEST(EncodePng, RoundTripsEveryChannel) {
    // Alpha values 0x00, 0x01, 0x7F, 0x80, 0xFE and 0xFF all round trip, and the fully transparent
    // pixel keeps its colour 0x00FFFFFF, so colour is not premultiplied away.
    Image image{3, 2, {0xFF000000, 0x00FFFFFF, 0x80102030, 0x7F7F7F7F, 0x01020304, 0xFEDCBA98}};
    std::vector<uint8_t> png = EncodePng(image);
    Image back = DecodePng(png, "round trip");
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, image.pixels);
    // EncodePng rejects a pixel vector whose length is not width times height, and it also rejects
    // an empty image.
    EXPECT_THROW(EncodePng(Image{2, 2, {1, 2, 3}}), std::invalid_argument);
    EXPECT_THROW(EncodePng(Image{}), std::invalid_argument);
}

void ExpectRefused(const std::vector<uint8_t>& bytes, const std::string& why) {
    const std::string what = "rooms\\hall\\mask.dxg";
    for (auto decode : {DecodePng, DecodePngRaw}) {
        std::string message = FormatErrorOf([&] { decode(bytes, what); });
        EXPECT_TRUE(message.starts_with(what + ": ")) << why << ": " << message;
    }
}

TEST(DecodePng, DamagedFilesAreRefused) {
    const std::vector<uint8_t> good = EncodePng(Image{4, 4, std::vector<uint32_t>(16, 0xFF00FF00)});
    // Every truncation of a valid file fails, including the empty input and cuts inside the end
    // chunk.
    for (std::size_t size = 0; size < good.size(); ++size)
        ExpectRefused({good.begin(), good.begin() + size}, "cut at " + std::to_string(size));

#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION  // fuzzing builds skip checksums
    std::vector<uint8_t> crc = good;
    // The end chunk takes the last 12 bytes, so this offset falls in the CRC of the chunk just
    // before it. One flipped bit there must fail the checksum.
    crc[good.size() - 12 - 2] ^= 1;  // last CRC byte of the image data, before the end chunk
    ExpectRefused(crc, "image data checksum");
#endif
    ExpectRefused(test::Bytes("GIF89a, a picture but not this kind"), "not a PNG");
    // The header is well formed, but a width of zero is outside what PNG allows.
    ExpectRefused(HeaderOnly(0, 10, Chunk("IEND", {})), "zero width");
}

TEST(DecodePng, OversizedPicturesAreRefusedFromTheHeader) {
    const std::vector<uint8_t> data = Chunk("IDAT", {});
    ExpectRefused(HeaderOnly(kMaxPictureSide + 1, 1, data), "too wide");
    ExpectRefused(HeaderOnly(1, kMaxPictureSide + 1, data), "too high");
    // Each side at the limit passes on its own, but their product exceeds the pixel budget.
    // ReadPngSize applies the same check, while kMaxPictureSide by 2048 passes.
    ExpectRefused(HeaderOnly(kMaxPictureSide, kMaxPictureSide, data), "too many pixels");
    EXPECT_THROW(ReadPngSize(HeaderOnly(kMaxPictureSide, kMaxPictureSide, data), "x"), FormatError);
    EXPECT_EQ(ReadPngSize(HeaderOnly(kMaxPictureSide, 2048, data), "x").width, kMaxPictureSide);

    // Within the bounds, but a few bytes of data cannot fill 32 million pixels.
    const std::vector<uint8_t> tiny = HeaderOnly(8192, 4096, Chunk("IDAT", {0x78, 0x9c, 0x03, 0}));
    std::string message = FormatErrorOf([&] { DecodePng(tiny, "big.png"); });
    EXPECT_NE(message.find("too little image data"), std::string::npos) << message;
}

}  // namespace
}  // namespace ondrel
