#pragma once
// When each caption of a SAMI text starts and ends, per language class. The
// exports, the checker, the preview copy and the caption pane all read the
// text through this one rule:
//
// - The moments of the file are its distinct sync times; syncs of different
//   classes at the same time (the interleaved layout) are one moment.
// - A class that writes blank captions of its own keeps its own stream: its
//   caption ends at its next sync.
// - A class that never writes a blank of its own follows the file's moments:
//   its caption ends at the next moment of any class.
// - Text before a block's first <P>, and a <P> without CLASS, belong to the
//   first class; a sync with no text at all is a blank of every class.
//
// Order and equal times are a matter of each class's stream.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextEncoding.h"
#include "sami/SamiCaptions.h"

namespace cw {

// One sync of a class's stream.
struct ClassSync {
    std::size_t block = 0;  // index in CaptionTimeline::body.blocks
    int start = 0;
    // The bytes of the class's parts in this block, in text order; empty for
    // a sync with no text at all.
    std::vector<CaptionPart> parts;
    // What they show; empty for a blank.
    std::vector<CaptionLine> lines;
    // The time its caption ends, by the rule above; nothing when no sync
    // follows. Equal to start when the next sync of the stream has the same
    // time.
    std::optional<int> end;
    // The block whose time ends it, when end has a value.
    std::optional<std::size_t> endBlock;
    bool Blank() const { return lines.empty(); }
};

struct ClassStream {
    std::string name;  // as first written; empty for a body without classes
    bool ownBlanks = false;
    // By start time; equal times keep their text order.
    std::vector<ClassSync> syncs;
};

struct CaptionTimeline {
    TextEncoding encoding = TextEncoding::Cp949;
    SamiBody body;
    // The distinct times of the readable syncs, ascending.
    std::vector<int> moments;
    // In order of first use. A body whose paragraphs name no class has one
    // class, "".
    std::vector<ClassStream> classes;
    const ClassStream* Find(std::string_view className) const;  // case-blind
};

CaptionTimeline ReadCaptionTimeline(std::string_view text, TextEncoding encoding);
CaptionTimeline ReadCaptionTimeline(std::string_view text);  // DetectTextEncoding

}  // namespace cw
