/*
 * Encodes float channels as an Ogg Vorbis file and reports success as a bool, with failures
 * printed to stderr. Samples pass in chunks through the analysis, which yields blocks, then
 * packets, then pages that are written to disk. A failed write is remembered in one flag while the
 * encoding runs on, so the same cleanup serves both outcomes.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <algorithm>

namespace soundsynth {

namespace {

// Header and body are separate buffers, and a short write of either counts as failure.
bool WritePage(FILE* out, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), out) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), out) == static_cast<size_t>(page.body_len);
}

}  // namespace

bool OggWriter::Write(const std::string& path, const std::vector<std::vector<float>>& channels, int rate,
                      float quality) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "soundsynth: cannot write %s\n", path.c_str());
        return false;
    }
    const int count = static_cast<int>(channels.size());
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, count, rate, quality) != 0) {
        std::fprintf(stderr, "soundsynth: the encoder refused %d channels at %d Hz\n", count, rate);
        // Only the info and the file exist at this point, so only they are released.
        vorbis_info_clear(&info);
        std::fclose(out);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "quillowa soundsynth");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial keeps the build's output the same from run to run.
    ogg_stream_init(&stream, 0x51554c4c);

    bool ok = true;
    ogg_packet header;
    ogg_packet headerComment;
    ogg_packet headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing forces the three headers out at once, so the audio starts on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0) {
        ok = ok && WritePage(out, page);
    }

    // The first channel sets the length; the copy below reads that many samples from each channel,
    // so none may be shorter.
    const size_t total = channels.empty() ? 0 : channels[0].size();
    constexpr size_t kChunk = 4096;
    bool done = false;
    for (size_t at = 0; !done;) {
        const size_t n = std::min(kChunk, total - at);
        // Writing 0 samples tells the encoder the input has ended. A clip of 10000 samples goes in
        // as 4096, 4096, 1808 and then 0; an empty one gets here on the first pass.
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (int c = 0; c < count; ++c) {
                for (size_t i = 0; i < n; ++i) {
                    buffer[c][i] = channels[static_cast<size_t>(c)][at + i];
                }
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        // Takes out every block that is ready before more samples go in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    ok = ok && WritePage(out, page);
                    if (ogg_page_eos(&page) != 0) {
                        done = true;
                    }
                }
            }
        }
        // Ends the loop after the final drain even if no end-of-stream page came out; the flush
        // below writes what remains.
        if (n == 0) {
            done = true;
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) {
        ok = ok && WritePage(out, page);
    }
    // The info goes last because the encoder state was set up from it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // fclose stands first so the file is closed even after a failure, and an error in writing its
    // last buffered bytes still counts.
    ok = std::fclose(out) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "soundsynth: writing %s failed\n", path.c_str());
    }
    return ok;
}

}  // namespace soundsynth
