/*
 * Turns SAMI text into one stream of syncs per language class and works out when each caption
 * ends. The passes depend on one another: readable sync blocks are cut into parts and the class
 * names collected, Distribute hands the parts to the streams, and only then are the syncs sorted
 * by time and given ends. An end depends on the stream's order, its ownBlanks flag and the time
 * order of all readable blocks.
 */
#include "sami/CaptionTimeline.h"

#include <algorithm>

#include "platform/TextCodec.h"
#include "sami/SamiFormat.h"

namespace cw {

namespace {

// A sync block with a readable time. index is its place in body.blocks, which differs from its
// place among these once an unreadable block has been skipped.
struct ReadBlock {
    std::size_t index;
    int start;
    std::vector<CaptionPart> parts;
};

// Gives classes.size() for a name that is not there. Distribute indexes without testing for that,
// because its caller has already listed the class of every part.
std::size_t ClassIndex(const std::vector<ClassStream>& classes, std::string_view name) {
    for (std::size_t i = 0; i < classes.size(); ++i)
        if (EqualsCaseBlind(classes[i].name, name)) return i;
    return classes.size();
}

void AppendLines(std::string_view text, const CaptionPart& part, TextEncoding encoding,
                 std::vector<CaptionLine>& lines) {
    for (CaptionLine& line : CaptionLines(text.substr(part.begin, part.end - part.begin), encoding))
        lines.push_back(std::move(line));
}

// Each class's syncs, in text order, and whether it writes blanks of its own.
void Distribute(std::string_view text, const std::vector<ReadBlock>& blocks, CaptionTimeline& timeline) {
    std::vector<ClassStream>& classes = timeline.classes;
    // One slot per class, reset for each block, since the slots are moved into the streams below
    // and old parts must not reach the next sync.
    std::vector<ClassSync> own(classes.size());
    std::vector<bool> present(classes.size());
    for (const ReadBlock& block : blocks) {
        std::fill(present.begin(), present.end(), false);
        for (ClassSync& sync : own) sync = ClassSync{};
        bool classed = false;
        for (const CaptionPart& part : block.parts) {
            std::vector<CaptionLine> lines;
            AppendLines(text, part, timeline.encoding, lines);
            std::size_t c = 0;  // unclassed text belongs to the first class
            if (!part.className.empty()) {
                classed = true;
                c = ClassIndex(classes, part.className);
            } else if (lines.empty()) {
                // Marking the first class present here would make the gap before another class's
                // paragraph a blank of the first class.
                continue;  // white space before the first <P>, or a <P> showing nothing
            }
            present[c] = true;
            own[c].parts.push_back(part);
            for (CaptionLine& line : lines) own[c].lines.push_back(std::move(line));
        }
        const bool anyPresent = std::find(present.begin(), present.end(), true) != present.end();
        // A sync with no text at all clears every class.
        const bool clearsAll = !classed && !anyPresent;
        for (std::size_t c = 0; c < classes.size(); ++c) {
            if (!present[c] && !clearsAll) continue;
            // A sync that clears every class is no blank of its own, so a class cleared only that
            // way still follows the file's moments.
            if (present[c] && own[c].Blank()) classes[c].ownBlanks = true;
            own[c].block = block.index;
            own[c].start = block.start;
            classes[c].syncs.push_back(std::move(own[c]));
        }
    }
}

}  // namespace

const ClassStream* CaptionTimeline::Find(std::string_view className) const {
    const std::size_t i = ClassIndex(classes, className);
    return i < classes.size() ? &classes[i] : nullptr;
}

CaptionTimeline ReadCaptionTimeline(std::string_view text) {
    return ReadCaptionTimeline(text, DetectTextEncoding(text));
}

CaptionTimeline ReadCaptionTimeline(std::string_view text, TextEncoding encoding) {
    CaptionTimeline timeline;
    timeline.encoding = encoding;
    timeline.body = FindSyncBlocks(text);

    std::vector<ReadBlock> blocks;
    for (std::size_t i = 0; i < timeline.body.blocks.size(); ++i) {
        const SyncBlock& block = timeline.body.blocks[i];
        if (!block.Readable()) continue;
        ReadBlock read{i, block.start.value, {}};
        AppendCaptionParts(text, block, read.parts);
        for (const CaptionPart& part : read.parts)
            if (!part.className.empty() && ClassIndex(timeline.classes, part.className) == timeline.classes.size())
                timeline.classes.push_back(ClassStream{std::string(part.className), false, {}});
        blocks.push_back(std::move(read));
    }
    // Distribute puts unclassed text at index 0, so one class must exist even in a text without
    // syncs.
    if (timeline.classes.empty()) timeline.classes.push_back(ClassStream{});
    Distribute(text, blocks, timeline);

    // Every readable sync by time, equal times in text order: the file's
    // moments and the block that opens each.
    std::vector<const ReadBlock*> byTime;
    byTime.reserve(blocks.size());
    for (const ReadBlock& block : blocks) byTime.push_back(&block);
    std::stable_sort(byTime.begin(), byTime.end(),
                     [](const ReadBlock* a, const ReadBlock* b) { return a->start < b->start; });
    for (const ReadBlock* block : byTime)
        if (timeline.moments.empty() || timeline.moments.back() != block->start)
            timeline.moments.push_back(block->start);

    for (ClassStream& stream : timeline.classes) {
        std::vector<ClassSync>& syncs = stream.syncs;
        std::stable_sort(syncs.begin(), syncs.end(),
                         [](const ClassSync& a, const ClassSync& b) { return a.start < b.start; });
        for (std::size_t k = 0; k < syncs.size(); ++k) {
            ClassSync& sync = syncs[k];
            const ClassSync* next = k + 1 < syncs.size() ? &syncs[k + 1] : nullptr;
            // With class A at 1000 and 5000 and class B at 3000, A's first caption ends at 5000 if
            // A has own blanks, else at 3000. Under either rule, a second sync of A at the same
            // time ends the first at once, with zero length.
            if (stream.ownBlanks || (next && next->start == sync.start)) {
                if (!next) continue;
                sync.end = next->start;
                sync.endBlock = next->block;
                continue;
            }
            // The first sync of any class later than this one.
            const auto later = std::upper_bound(byTime.begin(), byTime.end(), sync.start,
                                                [](int start, const ReadBlock* b) { return start < b->start; });
            // With no later sync, end stays empty. The sort was stable, so endBlock is the first
            // block in text order among those sharing the ending time.
            if (later == byTime.end()) continue;
            sync.end = (*later)->start;
            sync.endBlock = (*later)->index;
        }
    }
    return timeline;
}

}  // namespace cw
