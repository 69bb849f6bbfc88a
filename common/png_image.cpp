/*
 * Wraps libpng to decode PNG bytes from memory into 32-bit pixels and to encode such pixels as an
 * 8-bit RGBA PNG. Decode has three modes: header only for the size, ARGB where every format
 * becomes 0xAARRGGBB, and raw where pixels keep their index, gray value or RGB. Each libpng call
 * that can fail sits in a small function with its own setjmp frame that returns false. The caller
 * then throws with the message that OnError copied into the state struct. ReadStructs and
 * WriteStructs free the libpng structs whenever the caller's frame unwinds.
 */
#include "ondrel/png_image.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

#include "ondrel/errors.h"

namespace ondrel {

namespace {

// libpng reports errors by longjmp, which skips destructors: everything the callbacks and the
// setjmp frames below touch is plain data, and C++ objects live only in the callers' frames.

// No deflate stream expands its input more than this, so a file too short for its declared
// image size is refused before the pixels are allocated.
constexpr std::size_t kMaxDeflateRatio = 1032;

enum class Mode { kHeader, kArgb, kRaw };

// A read cursor over the caller's bytes. pos never passes size, because ReadSource checks before
// it advances.
struct PngSource {
    const uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

// Shared by Decode, ReadHeader and ReadRows. ReadHeader fills the size and format fields, and
// rowbytes holds the row length after the transforms.
struct PngRead {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngSource source{};
    char error[256] = "";
    png_uint_32 width = 0, height = 0;
    int bitdepth = 0, colortype = 0, filechannels = 0;
    std::size_t rowbytes = 0;
};

struct PngWrite {
    png_structp png = nullptr;
    png_infop info = nullptr;
    char error[256] = "";
};

// One handler serves both state structs. The message is cut to fit error, and the longjmp returns
// to the newest setjmp frame.
template <class State>
void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<State*>(png_get_error_ptr(png));
    std::snprintf(state->error, sizeof state->error, "%s", message);
    png_longjmp(png, 1);
}

// Warnings are dropped, so only errors stop a read or a write.
void OnWarning(png_structp, png_const_charp) {}

void ReadSource(png_structp png, png_bytep out, std::size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // Written as a subtraction so the comparison cannot overflow, since pos never exceeds size.
    if (length > source->size - source->pos) png_error(png, "truncated file");
    std::memcpy(out, source->data + source->pos, length);
    source->pos += length;
}

// png_error is called only after the catch block has ended, so the longjmp never leaves a handler
// while an exception is active.
void WriteSink(png_structp png, png_bytep data, std::size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        out->insert(out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    if (!stored) png_error(png, "out of memory");
}

void FlushSink(png_structp) {}

bool ReadHeader(PngRead& r, Mode mode) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_set_read_fn(r.png, &r.source, ReadSource);
    // A width or height above kMaxPictureSide makes png_read_info fail before any pixels are
    // allocated.
    png_set_user_limits(r.png, kMaxPictureSide, kMaxPictureSide);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Mutated files almost never carry valid checksums; let the fuzzer past them.
    png_set_crc_action(r.png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#endif
    png_read_info(r.png, r.info);
    int interlace = 0;
    png_get_IHDR(r.png, r.info, &r.width, &r.height, &r.bitdepth, &r.colortype, &interlace, nullptr,
                 nullptr);
    r.filechannels = png_get_channels(r.png, r.info);
    if (mode == Mode::kHeader) return true;
    if (mode == Mode::kArgb) {
        // Palette, low-depth gray and tRNS are expanded, gray is copied into RGB, and alpha 0xFF
        // is added where none exists. Every pixel comes out as R, G, B, A bytes.
        png_set_expand(r.png);
        png_set_gray_to_rgb(r.png);
        png_set_filler(r.png, 0xFF, PNG_FILLER_AFTER);
    } else {
        // Raw mode only spreads 1-, 2- and 4-bit samples to one byte each, so palette indices and
        // gray values keep their numbers.
        png_set_packing(r.png);
    }
    // 16-bit samples keep their high byte, so every channel takes one byte in both modes.
    png_set_strip_16(r.png);
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    r.rowbytes = png_get_rowbytes(r.png, r.info);
    return true;
}

bool ReadRows(PngRead& r, png_bytepp rows) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_read_image(r.png, rows);
    png_read_end(r.png, nullptr);  // checks the chunks after the image data, so a cut file fails
    return true;
}

enum class Layout { kValue, kRgb, kArgb };

// Turns a row of decoded bytes, laid over the row's own pixels, into pixel values. Walking from
// the right end, no pixel is written before the bytes it covers have been read.
void ConvertRow(uint32_t* row, int width, int channels, Layout layout) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(row);
    for (int x = width - 1; x >= 0; --x) {
        const uint8_t* p = bytes + static_cast<std::size_t>(x) * channels;
        uint32_t value = p[0];
        // For example, bytes 12 34 56 FF become 0xFF123456 in ARGB. A 3-channel pixel x reads
        // bytes 3x to 3x+2, which all lie at or before the pixel it writes.
        if (layout != Layout::kValue) value = value << 16 | uint32_t{p[1]} << 8 | p[2];
        if (layout == Layout::kArgb) value |= uint32_t{p[3]} << 24;
        row[x] = value;
    }
}

class ReadStructs {
  public:
    explicit ReadStructs(PngRead& r) : r_(r) {}
    // info is passed only once it exists, because png_create_info_struct may have thrown or never
    // run.
    ~ReadStructs() { png_destroy_read_struct(&r_.png, r_.info ? &r_.info : nullptr, nullptr); }
    ReadStructs(const ReadStructs&) = delete;
    ReadStructs& operator=(const ReadStructs&) = delete;

  private:
    PngRead& r_;
};

Image Decode(std::span<const uint8_t> bytes, const std::string& what, Mode mode) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        throw FormatError(what + ": not a PNG file");
    PngRead r;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, OnError<PngRead>, OnWarning);
    if (r.png == nullptr) throw std::bad_alloc();
    // The guard is made before the info struct, so the read struct is freed even if that
    // allocation throws.
    ReadStructs structs(r);
    r.info = png_create_info_struct(r.png);
    if (r.info == nullptr) throw std::bad_alloc();
    r.source = {bytes.data(), bytes.size(), 0};

    if (!ReadHeader(r, mode)) throw FormatError(what + ": " + r.error);
    // Both sides are already at most kMaxPictureSide, so this product cannot overflow size_t.
    const std::size_t pixels = std::size_t{r.width} * r.height;
    if (pixels > kMaxPicturePixels)
        throw FormatError(what + ": " + std::to_string(r.width) + "x" + std::to_string(r.height) +
                          " pixels are more than a picture may have");
    Image image;
    image.width = static_cast<int>(r.width);
    image.height = static_cast<int>(r.height);
    if (mode == Mode::kHeader) return image;

    // These are the file's own bits before the transforms. A 1000x1000 8-bit RGBA image needs
    // 4,000,000 bytes, so a file under about 3876 bytes is refused.
    const std::size_t databits = pixels * r.filechannels * r.bitdepth;
    if (bytes.size() * kMaxDeflateRatio < databits / 8)
        throw FormatError(what + ": too little image data for " + std::to_string(r.width) + "x" +
                          std::to_string(r.height) + " pixels");
    const int channels = png_get_channels(r.png, r.info);
    // One byte per channel and at most 4 channels ensure each decoded row fits in the width uint32
    // pixels it is written into.
    if (r.rowbytes != std::size_t{r.width} * channels || channels > 4)
        throw FormatError(what + ": unsupported pixel layout");

    image.pixels.resize(pixels);
    // The rows point into image.pixels, so libpng decodes in place and ConvertRow then rewrites
    // each row.
    std::vector<png_bytep> rows(r.height);
    for (png_uint_32 y = 0; y < r.height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(image.pixels.data() + std::size_t{y} * r.width);
    if (!ReadRows(r, rows.data())) throw FormatError(what + ": " + r.error);

    Layout layout = Layout::kArgb;
    // Colour without a palette gives RGB, and only the first three bytes are read, so alpha is
    // dropped. Palette and gray images give their first byte, which is the index or the gray
    // value.
    if (mode == Mode::kRaw)
        layout = (r.colortype & PNG_COLOR_MASK_COLOR) && !(r.colortype & PNG_COLOR_MASK_PALETTE)
                     ? Layout::kRgb
                     : Layout::kValue;
    for (png_uint_32 y = 0; y < r.height; ++y)
        ConvertRow(image.pixels.data() + std::size_t{y} * r.width, image.width, channels, layout);
    return image;
}

// The row buffer comes from the caller, because no C++ object may live in a frame that libpng can
// longjmp out of. Each 0xAARRGGBB pixel is split into R, G, B, A bytes.
bool WriteImage(PngWrite& w, const Image& image, std::vector<uint8_t>* out, uint8_t* row) {
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_set_write_fn(w.png, out, WriteSink, FlushSink);
    png_set_IHDR(w.png, w.info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w.png, w.info);
    for (int y = 0; y < image.height; ++y) {
        const uint32_t* pixel = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
        for (int x = 0; x < image.width; ++x) {
            row[4 * x] = static_cast<uint8_t>(pixel[x] >> 16);
            row[4 * x + 1] = static_cast<uint8_t>(pixel[x] >> 8);
            row[4 * x + 2] = static_cast<uint8_t>(pixel[x]);
            row[4 * x + 3] = static_cast<uint8_t>(pixel[x] >> 24);
        }
        png_write_row(w.png, row);
    }
    png_write_end(w.png, nullptr);
    return true;
}

// Frees the write structs the same way ReadStructs frees the read structs.
class WriteStructs {
  public:
    explicit WriteStructs(PngWrite& w) : w_(w) {}
    ~WriteStructs() { png_destroy_write_struct(&w_.png, w_.info ? &w_.info : nullptr); }
    WriteStructs(const WriteStructs&) = delete;
    WriteStructs& operator=(const WriteStructs&) = delete;

  private:
    PngWrite& w_;
};

}  // namespace

Image DecodePng(std::span<const uint8_t> bytes, const std::string& what) {
    return Decode(bytes, what, Mode::kArgb);
}

Image DecodePngRaw(std::span<const uint8_t> bytes, const std::string& what) {
    return Decode(bytes, what, Mode::kRaw);
}

// No pixels are decoded, but the side and total pixel limits still apply.
PngSize ReadPngSize(std::span<const uint8_t> bytes, const std::string& what) {
    Image header = Decode(bytes, what, Mode::kHeader);
    return {header.width, header.height};
}

std::vector<uint8_t> EncodePng(const Image& image) {
    // Bad sizes are refused before libpng is involved, and the pixel count must equal width times
    // height.
    if (image.width <= 0 || image.height <= 0 || image.width > kMaxPictureSide ||
        image.height > kMaxPictureSide ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
        throw std::invalid_argument("EncodePng: image of " + std::to_string(image.width) + "x" +
                                    std::to_string(image.height) + " with " +
                                    std::to_string(image.pixels.size()) + " pixels");
    PngWrite w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &w, OnError<PngWrite>, OnWarning);
    if (w.png == nullptr) throw std::bad_alloc();
    WriteStructs structs(w);
    w.info = png_create_info_struct(w.png);
    if (w.info == nullptr) throw std::bad_alloc();
    std::vector<uint8_t> out;
    std::vector<uint8_t> row(static_cast<std::size_t>(image.width) * 4);
    if (!WriteImage(w, image, &out, row.data()))
        throw std::runtime_error(std::string("EncodePng: ") + w.error);
    return out;
}

}  // namespace ondrel
