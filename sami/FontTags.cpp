#include "sami/FontTags.h"

#include "platform/EditBuffer.h"
#include "platform/TextCodec.h"
#include "sami/SamiFormat.h"
#include "settings/EditorSettings.h"

namespace cw {

FontTagFields FontTagFieldsFromSettings(const EditorSettings& settings) {
    FontTagFields fields;
    fields.face = settings.fontTagFace;
    fields.size = settings.fontTagSize;
    fields.color = settings.fontTagColor;
    fields.bold = settings.fontTagBold;
    fields.italic = settings.fontTagItalic;
    return fields;
}

void StoreFontTagFields(const FontTagFields& fields, EditorSettings& settings) {
    settings.fontTagFace = fields.face;
    settings.fontTagSize = fields.size;
    settings.fontTagColor = fields.color;
    settings.fontTagBold = fields.bold;
    settings.fontTagItalic = fields.italic;
}

std::string BuildFontTag(const EditorSettings& settings, const ITextCodec& codec) {
    return FontOpenTag(FromUtf8(settings.fontTagColor, codec), FromUtf8(settings.fontTagFace, codec),
                       FromUtf8(settings.fontTagSize, codec), settings.fontTagItalic != 0, settings.fontTagBold != 0);
}

void OnInsertFontTag(IEditBuffer& edit, EditorSettings& settings, const FontTagFields& fields) {
    StoreFontTagFields(fields, settings);
    OnInsertFontTag(edit, static_cast<const EditorSettings&>(settings));
}

void OnInsertFontTag(IEditBuffer& edit, const EditorSettings& settings) {
    edit.ReplaceSel(BuildFontTag(settings, edit.Codec()), true);
}

void OnInsertFontEnd(IEditBuffer& edit) { edit.ReplaceSel(kFontCloseTag, true); }

void OnInsertLineBreak(IEditBuffer& edit) { edit.ReplaceSel(kLineBreakTag, true); }

}  // namespace cw
