#pragma once
// Font open and close tags and the line break tag, inserted at the caret.
#include <string>

#include "settings/FontTagFields.h"

namespace cw {

class IEditBuffer;
class ITextCodec;
struct EditorSettings;

// The open tag built from the stored font-tag fields, in the codec's encoding.
std::string BuildFontTag(const EditorSettings& settings, const ITextCodec& codec);

// After the dialog's OK: stores its fields into the settings, then replaces
// the selection with the tag built from them. Cancel means not calling it.
void OnInsertFontTag(IEditBuffer& edit, EditorSettings& settings, const FontTagFields& fields);
// The tag from the settings as they stand.
void OnInsertFontTag(IEditBuffer& edit, const EditorSettings& settings);
void OnInsertFontEnd(IEditBuffer& edit);
void OnInsertLineBreak(IEditBuffer& edit);

}  // namespace cw
