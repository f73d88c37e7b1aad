#pragma once
// Font open and close tags and the line break tag, inserted at the caret.
#include <string>

namespace cw {

class IEditBuffer;
class ITextCodec;
struct EditorSettings;

// The font dialog's fields, UTF-8 like the settings.
struct FontTagFields {
    std::string face;
    std::string size;
    std::string color;
    int bold = 0;
    int italic = 0;
};

// What the dialog is prefilled with.
FontTagFields FontTagFieldsFromSettings(const EditorSettings& settings);
void StoreFontTagFields(const FontTagFields& fields, EditorSettings& settings);

// The open tag built from the five fontTag* settings, in the codec's encoding.
std::string BuildFontTag(const EditorSettings& settings, const ITextCodec& codec);

// After the dialog's OK: stores its fields into the settings, then replaces
// the selection with the tag built from them. Cancel means not calling it.
void OnInsertFontTag(IEditBuffer& edit, EditorSettings& settings, const FontTagFields& fields);
// The tag from the settings as they stand.
void OnInsertFontTag(IEditBuffer& edit, const EditorSettings& settings);
void OnInsertFontEnd(IEditBuffer& edit);
void OnInsertLineBreak(IEditBuffer& edit);

}  // namespace cw
