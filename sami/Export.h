#pragma once
// Exports to SRT, WebVTT and ASS: one file per language class, always UTF-8,
// timed so that every player shows what the SAMI text means.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileIO.h"
#include "sami/SamiCaptions.h"

namespace cw {

enum class ExportFormat { Srt, Vtt, Ass };

// "srt", "vtt" or "ass", in any case.
std::optional<ExportFormat> ExportFormatNamed(std::string_view name);
std::string_view ExportExtension(ExportFormat format);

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

// The cues of one class, by start time (a stable sort: the text order of
// equal times is kept). A caption ends at the next sync of its class;
// captions showing nothing end the one before and give no cue; one with no
// sync after it lasts options.lastCueMs; zero-length cues are left out and a
// start before 0 is cut to 0. Text before a block's first <P> and a <P>
// without class belong to the first class; a sync with no text at all ends
// the caption of every class.
std::vector<Cue> ExportCues(std::string_view text, std::string_view className, const ExportOptions& options = {});

// The cues written out. SRT keeps bold, italic and underline; WebVTT adds
// the colour, as the nearest of its eight colour classes ("<c.red>"); ASS
// keeps everything as override tags, braces of the text escaped, times
// rounded to centiseconds (cues that round to nothing are left out),
// fontFamily naming its style's face. SRT has no escapes: its text goes as
// it is.
// SRT and ASS start with a byte order mark so that older players read UTF-8.
std::string FormatCues(const std::vector<Cue>& cues, ExportFormat format, std::string_view fontFamily = {});

// ASS times: the nearest centisecond, halves up.
int AssCentiseconds(int ms);

struct ExportedFile {
    ExportClass exportClass;
    std::string bytes;
};
// Every class of the text, in the order of first use. The text is in the
// given encoding, or the one DetectTextEncoding finds.
std::vector<ExportedFile> ExportSami(std::string_view text, TextEncoding encoding, ExportFormat format,
                                     const ExportOptions& options = {});
std::vector<ExportedFile> ExportSami(std::string_view text, ExportFormat format, const ExportOptions& options = {});

// "dir/name.smi", "ko", Srt -> "dir/name.ko.srt"; the last extension of the
// file name is replaced, and an empty suffix adds nothing.
std::string ExportFileName(std::string_view samiPath, std::string_view suffix, ExportFormat format);

// Writes each file under ExportFileName(basePath, its suffix, format), each
// atomically, in order; stops at the first that fails and returns its
// failure. written gets the paths written before it.
FileResult WriteExportedFiles(const std::vector<ExportedFile>& files, std::string_view basePath, ExportFormat format,
                              std::vector<std::string>& written);

}  // namespace cw
