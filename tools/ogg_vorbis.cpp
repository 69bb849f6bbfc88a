/*
 * Encodes interleaved 16-bit PCM as an Ogg Vorbis stream held in memory, using libvorbis and
 * libogg. Encoder owns the library states and the output bytes. EncodeOggVorbis first writes the
 * three header packets, then feeds the samples in chunks and drains the finished packets into
 * pages after each chunk. Finally it signals the end of the stream and flushes the last pages.
 */
#include "ogg_vorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

#include "ondrel/errors.h"

namespace ondrel::tool {

namespace {

// The encoder's state, cleared in the order it was made.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    std::vector<uint8_t> out;

    Encoder(int channels, int rate) {
        vorbis_info_init(&info);
        // Variable bitrate at quality 0.5. When the encoder refuses, only info has been set up, so
        // only info is cleared; the destructor does not run for a constructor that throws.
        if (vorbis_encode_init_vbr(&info, channels, rate, 0.5f) != 0) {
            vorbis_info_clear(&info);
            throw FormatError("the Ogg Vorbis encoder refuses " + std::to_string(channels) +
                              " channels at " + std::to_string(rate) + " Hz");
        }
        vorbis_comment_init(&comment);
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        // The stream serial number is a fixed 1, since each output holds one logical stream.
        ogg_stream_init(&stream, 1);
    }
    ~Encoder() {
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    void Append(const ogg_page& page) {
        // An Ogg page on disk is its header bytes followed directly by its body bytes.
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }
    void Headers() {
        ogg_packet id, tags, books;
        vorbis_analysis_headerout(&dsp, &comment, &id, &tags, &books);
        ogg_stream_packetin(&stream, &id);
        ogg_stream_packetin(&stream, &tags);
        ogg_stream_packetin(&stream, &books);
        ogg_page page;
        while (ogg_stream_flush(&stream, &page)) Append(page);  // audio starts on a page of its own
    }
    // Encodes what the analysis has taken so far and writes the pages that are full.
    void Drain() {
        ogg_page page;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) Append(page);
            }
        }
    }
};

}  // namespace

std::vector<uint8_t> EncodeOggVorbis(std::span<const int16_t> samples, int channels, int rate) {
    Encoder encoder(channels, rate);
    encoder.Headers();
    // Samples left over from an incomplete last frame are ignored.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    constexpr std::size_t kChunk = 4096;
    for (std::size_t at = 0; at < frames; at += kChunk) {
        const std::size_t n = std::min(kChunk, frames - at);
        float** buffer = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = samples[(at + i) * channels + c] / 32768.0f;
        vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(n));
        encoder.Drain();
    }
    vorbis_analysis_wrote(&encoder.dsp, 0);  // the end: the last page carries the frame count
    encoder.Drain();
    ogg_page page;
    while (ogg_stream_flush(&encoder.stream, &page)) encoder.Append(page);
    return std::move(encoder.out);
}

}  // namespace ondrel::tool
