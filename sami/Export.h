#pragma once
// Exports: one file per language class, always UTF-8, timed so that every
// player shows what the SAMI text means. What is common to every format is
// here; each format's writer is in sami/export.
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileIO.h"
#include "sami/SamiCaptions.h"

namespace cw {

class ExportWriter;

struct ExportOptions {
    // How long the last caption of a class stays when no sync follows it.
    int lastCueMs = 5000;
};

// A class of the body and the language part of its files' names: the
// primary subtag of the class's lang in the header's style ("kr", which
// headers use for Korean, is "ko"), else the class name in lower case with
// '_' for a '/' or a control byte; a suffix already taken falls back to the
// class name too. A body whose paragraphs name no class has one class, "",
// with no suffix.
struct ExportClass {
    std::string name;
    std::string suffix;
};
std::vector<ExportClass> ExportClasses(std::string_view text);

// One caption as exported: [start, end) in ms, lines that are never empty.
struct Cue {
    int start = 0;
    int end = 0;
    std::vector<CaptionLine> lines;
    bool operator==(const Cue&) const = default;
};

// The cues of one class, by start time, ended as CaptionTimeline.h says;
// captions showing nothing give no cue; one with no sync after it lasts
// options.lastCueMs; zero-length cues are left out and a start before 0 is cut
// to 0; a caption written again, unchanged, where it would have ended goes on
// as the same cue.
std::vector<Cue> ExportCues(std::string_view text, std::string_view className, const ExportOptions& options = {});

struct ExportedFile {
    ExportClass exportClass;
    std::string bytes;
};
// Every class of the text, in the order of first use, as the writer writes
// it. The text is in the given encoding, or the one DetectTextEncoding finds.
std::vector<ExportedFile> ExportSami(std::string_view text, TextEncoding encoding, const ExportWriter& writer,
                                     const ExportOptions& options = {});
std::vector<ExportedFile> ExportSami(std::string_view text, const ExportWriter& writer,
                                     const ExportOptions& options = {});

// "dir/name.smi", "ko", SRT -> "dir/name.ko.srt"; the last extension of the
// file name is replaced by the writer's, and an empty suffix adds nothing.
std::string ExportFileName(std::string_view samiPath, std::string_view suffix, const ExportWriter& writer);

// Writes each file under ExportFileName(basePath, its suffix, writer), each
// atomically, in order; stops at the first that fails and returns its
// failure. written gets the paths written before it.
FileResult WriteExportedFiles(const std::vector<ExportedFile>& files, std::string_view basePath,
                              const ExportWriter& writer, std::vector<std::string>& written);

}  // namespace cw
