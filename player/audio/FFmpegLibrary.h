#pragma once
// FFmpeg's demuxers and decoders, opened on first use rather than at program
// start, as libmpv is: linked directly they would be mapped and initialised,
// with every codec library they pull in, before main. The table holds the
// functions the peak scan calls; the headers give their types, and the
// library names follow the headers' major versions, so a table is only ever
// filled from the ABI it was compiled against.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
}

namespace cw {

#define CW_FFMPEG_FUNCTIONS(X)       \
    X(avformat_alloc_context)        \
    X(avformat_open_input)           \
    X(avformat_find_stream_info)     \
    X(avformat_close_input)          \
    X(av_find_best_stream)           \
    X(av_read_frame)                 \
    X(avcodec_find_decoder)          \
    X(avcodec_alloc_context3)        \
    X(avcodec_parameters_to_context) \
    X(avcodec_open2)                 \
    X(avcodec_send_packet)           \
    X(avcodec_receive_frame)         \
    X(avcodec_flush_buffers)         \
    X(avcodec_free_context)          \
    X(avcodec_parameters_alloc)      \
    X(avcodec_parameters_copy)       \
    X(avcodec_parameters_free)       \
    X(av_packet_alloc)               \
    X(av_packet_free)                \
    X(av_packet_unref)               \
    X(av_frame_alloc)                \
    X(av_frame_free)                 \
    X(av_frame_unref)                \
    X(av_frame_move_ref)             \
    X(av_rescale_q_rnd)              \
    X(av_log_set_level)

struct FFmpeg {
#define CW_FFMPEG_MEMBER(name) decltype(&::name) name = nullptr;
    CW_FFMPEG_FUNCTIONS(CW_FFMPEG_MEMBER)
#undef CW_FFMPEG_MEMBER
};

// The table, or null when a library or one of the functions is missing.
// Thread-safe; the libraries stay open for the rest of the run.
const FFmpeg* LoadFFmpeg();

// The filter library, for the shot changes; a library of its own, since the
// peaks do without it.
#define CW_AVFILTER_FUNCTIONS(X)    \
    X(avfilter_get_by_name)         \
    X(avfilter_graph_alloc)         \
    X(avfilter_graph_create_filter) \
    X(avfilter_graph_config)        \
    X(avfilter_graph_free)          \
    X(avfilter_link)                \
    X(av_buffersrc_add_frame_flags) \
    X(av_buffersink_get_frame)      \
    X(av_dict_get)

struct FFmpegFilters {
#define CW_FFMPEG_MEMBER(name) decltype(&::name) name = nullptr;
    CW_AVFILTER_FUNCTIONS(CW_FFMPEG_MEMBER)
#undef CW_FFMPEG_MEMBER
};

// As LoadFFmpeg, for the filter library.
const FFmpegFilters* LoadFFmpegFilters();

}  // namespace cw
