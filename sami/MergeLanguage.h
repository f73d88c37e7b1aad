#pragma once
// Another language's cues merged into a SAMI document as a class of its own,
// a new document made from one language's cues, and one class of a document
// as a SAMI file of its own.
//
// The merged text keeps every sync the document has, byte for byte, and only
// adds: at every moment every class's <P> says what that class shows then (a
// caption that goes on across another class's change is written again,
// "&nbsp;" where it shows nothing), so every class writes blanks of its own
// and keeps its own stream (sami/CaptionTimeline.h), and players that read
// one timeline show every language. A caption written again is still one cue
// to the exports.
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextEncoding.h"
#include "sami/DocumentClasses.h"
#include "sami/Export.h"
#include "sami/import/SubtitleReader.h"

namespace cw {

class IEditBuffer;

inline constexpr int kDefaultMergeToleranceMs = 300;

struct MergeOptions {
    std::string className;  // "ENCC": ASCII letters, digits, '_' and '-', a letter first
    std::string lang;       // "en-US"; may be empty
    // A cue starting this close to a moment of the document joins it.
    int toleranceMs = kDefaultMergeToleranceMs;
    // The header written over a text that has no style yet (the layout
    // code's), in the text's encoding; empty writes none.
    std::string header;
};

struct MergeResult {
    std::string text;   // in the document's encoding
    std::string error;  // Korean, UTF-8; the text is empty then
    bool Ok() const { return error.empty(); }
};

// The track of a file read to merge into a document of these classes: a
// SAMI file's first class the document lacks, else the file's first track.
const ImportedTrack& TrackToMerge(const ImportResult& imported, const std::vector<DocumentClass>& classes);
// The class and language to propose for it: the track's own, else what the
// file's name says (GuessLanguage).
LanguageGuess ProposedLanguage(const ImportedTrack& track, std::string_view path);

// The cues (UTF-8, any order) as class options.className of the text. Each
// cue's start joins the nearest moment of the document within the
// tolerance, later than the class's cue before it and earlier than its own
// end; any other start is a moment of its own. A cue's end is a blank sync
// of the class unless its next cue starts by then. A caption of the
// document's with no sync after it lasts as long as the exports give it
// (ExportOptions::lastCueMs) and then gets a blank, so that no class shows
// longer than it did. The header's style gains the class's rule. Refused with
// a message, and nothing made, when the document already has the class, the
// name is no class name or there is no cue.
MergeResult MergeLanguage(std::string_view text, TextEncoding encoding, const std::vector<Cue>& cues,
                          const MergeOptions& options);

// The editor command: the merge as one change the user can undo, which
// replaces only the bytes from the first insertion to the last; a caret
// before them stays where it was, else it goes to the start of the change.
// A refusal touches nothing.
MergeResult OnMergeLanguage(IEditBuffer& edit, const std::vector<Cue>& cues, const MergeOptions& options);

// The style rule of a class: ".ENCC {Name:English; lang:en-US; SAMIType:CC;}".
std::string ClassStyleRule(std::string_view className, std::string_view lang);

// A SAMI document of one class: the header (in the encoding, the layout
// code's) with its class rule made the given class's, a sync for each cue
// and a blank one at each end the next cue does not start at, the footer.
std::string NewSamiDocument(const std::vector<Cue>& cues, std::string_view className, std::string_view lang,
                            std::string_view header, TextEncoding encoding);

// One class of the text as a SAMI file of its own, in the text's encoding:
// the header with the other classes' rules left out, and the class's stream,
// each caption once and a blank sync where it ends; the footer. Empty when
// the text has no such class.
std::string SingleClassSami(std::string_view text, TextEncoding encoding, std::string_view className);

}  // namespace cw
