/*
 * Replaces the selection with a font tag, a closing font tag or a line break tag; the open tag is
 * built from settings.fontTag, whose UTF-8 fields are converted to the editor's encoding first.
 */
#include "sami/FontTags.h"

#include "platform/EditBuffer.h"
#include "platform/TextCodec.h"
#include "sami/SamiFormat.h"
#include "settings/EditorSettings.h"

namespace cw {

std::string BuildFontTag(const EditorSettings& settings, const ITextCodec& codec) {
    const FontTagFields& f = settings.fontTag;
    return FontOpenTag(FromUtf8(f.color, codec), FromUtf8(f.face, codec), FromUtf8(f.size, codec), f.italic != 0,
                       f.bold != 0);
}

void OnInsertFontTag(IEditBuffer& edit, EditorSettings& settings, const FontTagFields& fields) {
    // Stored before the tag is built, since BuildFontTag reads nothing but the settings.
    settings.fontTag = fields;
    OnInsertFontTag(edit, static_cast<const EditorSettings&>(settings));
}

void OnInsertFontTag(IEditBuffer& edit, const EditorSettings& settings) {
    edit.ReplaceSel(BuildFontTag(settings, edit.Codec()), true);
}

void OnInsertFontEnd(IEditBuffer& edit) { edit.ReplaceSel(kFontCloseTag, true); }

void OnInsertLineBreak(IEditBuffer& edit) { edit.ReplaceSel(kLineBreakTag, true); }

}  // namespace cw
