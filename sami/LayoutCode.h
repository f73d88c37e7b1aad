#pragma once
// The layout code: the SAMI header written over the top of the text, and the
// footer appended when the text has no "</BODY>".
#include <string>

namespace cw {

class IEditBuffer;
struct EditorSettings;

// The layout dialog's fields, UTF-8 like the settings.
struct LayoutFields {
    std::string title;
    std::string face;
    std::string size;
    std::string color;
    std::string style;
};

// What the dialog always opens with, whatever was stored before.
LayoutFields InitialLayoutFields();

// The header filled from the five layout* settings, as CP949 bytes.
std::string BuildLayoutHeader(const EditorSettings& settings);

// After the dialog's OK: replaces everything up to and including the first
// "<BODY>" (any case) with the new header, stores the five fields into the
// settings, and appends the footer when the text as it was had no "</BODY>".
// Painting is locked while it runs.
void OnInsertLayoutCode(IEditBuffer& edit, EditorSettings& settings, const LayoutFields& fields);

}  // namespace cw
