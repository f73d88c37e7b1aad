#pragma once
// The export formats: one writer a format, each in a file of its own here,
// and the list of them that the export dialog, the batch tool and the tests
// go through. The cues, the classes and the file names are the same for
// every format (sami/Export.h).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sami/Export.h"

namespace cw {

class ExportWriter {
public:
    virtual ~ExportWriter() = default;

    // What `export --to` takes and the dialog's button is named after: "srt".
    virtual std::string_view Name() const = 0;
    // Of the files written, without the dot.
    virtual std::string_view Extension() const = 0;
    // The save dialog's filter: "SubRip 자막 (*.srt)", marked for translation
    // in the context "ExportWriter".
    virtual std::string_view Filter() const = 0;
    // The dialog's radio button, and the tool's help: "SRT".
    virtual std::string_view Label() const = 0;
    // The file of one class's cues, always UTF-8; fontFamily is the face the
    // header's style names, empty for none.
    virtual std::string Write(const std::vector<Cue>& cues, std::string_view fontFamily) const = 0;
};

// Every format, in the order the dialog shows them; the first is the one it
// starts with.
std::span<const ExportWriter* const> ExportWriters();
// The writer of that name in any case, or null.
const ExportWriter* FindExportWriter(std::string_view name);

}  // namespace cw
