/*
 * Holds the table of export writers and finds one in it by name; a new format needs its function
 * declared here and a place in the table.
 */
#include "sami/export/ExportWriter.h"

namespace cw {

// Each defined in its own file.
const ExportWriter& SrtExportWriter();
const ExportWriter& VttExportWriter();
const ExportWriter& AssExportWriter();

std::span<const ExportWriter* const> ExportWriters() {
    static const ExportWriter* const writers[] = {&SrtExportWriter(), &VttExportWriter(), &AssExportWriter()};
    return writers;
}

const ExportWriter* FindExportWriter(std::string_view name) {
    for (const ExportWriter* writer : ExportWriters())
        if (EqualsCaseBlind(writer->Name(), name)) return writer;
    return nullptr;
}

}  // namespace cw
