#pragma once
// The layout code: the SAMI header written over the top of the text, and the
// footer appended when the text has no "</BODY>".
#include <string>
#include <string_view>

#include "settings/LayoutFields.h"

namespace cw {

class IEditBuffer;
class ITextCodec;
struct EditorSettings;

// What the dialog always opens with, whatever was stored before.
LayoutFields InitialLayoutFields();

// The header filled from the stored layout fields, in the codec's encoding.
std::string BuildLayoutHeader(const EditorSettings& settings, const ITextCodec& codec);

// After the dialog's OK: replaces everything up to and including the first
// "<BODY>" (any case) with the new header, stores the fields into the
// settings, and appends the footer when the text as it was had no "</BODY>".
// Painting is locked while it runs.
void OnInsertLayoutCode(IEditBuffer& edit, EditorSettings& settings, const LayoutFields& fields);

// The header and footer the insert command writes with the stored fields,
// as UTF-8 for showing them.
struct LayoutCodeText {
    std::string header;
    std::string footer;
};
LayoutCodeText LayoutCodeView(const EditorSettings& settings);

// The inverse of the insert command: removes everything up to and including
// the first "<BODY>" (any case) with the one line end after it, and the
// footer: a closing "</BODY>" and "</SAMI>" at the end (either alone too,
// blanks around them) with the one line end before it. The body between is
// kept byte for byte, so a text the insert command made comes back as it was.
std::string StripLayoutCode(std::string_view text);

// The editor command: the whole text replaced as one change the user can
// undo, caret at the start. False, and nothing touched, when there was
// nothing to remove.
bool OnRemoveLayoutCode(IEditBuffer& edit);

}  // namespace cw
