/*
 * Pastes another subtitle text over the selection, moved in time. The bytes are decoded, cut at
 * the first zero and brought into the editor's encoding by ExternalText; ShiftExternalSyncs then
 * rewrites the sync numbers, and InsertExternalSubtitleAt hands the result to the edit buffer.
 * Conversion comes first because the rewrite is told the editor's encoding, not that of the bytes
 * read.
 */
#include "sami/ExternalInsertion.h"

#include <cstdio>

#include "platform/EditBuffer.h"
#include "platform/FileEncoding.h"
#include "platform/LineEnding.h"
#include "platform/TextCodec.h"
#include "sami/SyncCommands.h"
#include "sami/SyncNumbers.h"

namespace cw {

namespace {
void AppendWhole(std::string& out, double value) {
    char buf[64];
    // The format rounds to a whole number and writes no decimal point or exponent.
    const int n = std::snprintf(buf, sizeof buf, "%.0f", value);
    if (n > 0) out.append(buf, static_cast<std::size_t>(n));
}
}  // namespace

std::string ExternalText(std::string_view fileBytes, const ITextCodec& codec, LineEnding* lineEnding) {
    FileText file = DecodeFile(std::string(fileBytes));
    if (const std::size_t zero = file.text.find('\0'); zero != std::string::npos) {
        if (file.encoding == FileEncoding::Utf16Le || file.encoding == FileEncoding::Utf16Be) {
            file.text.resize(zero);  // a zero unit is a zero byte in the text
        } else {
            // The bytes before the zero alone decide the encoding.
            file = DecodeFile(std::string(fileBytes.substr(0, fileBytes.find('\0'))));
        }
    }
    const LineEnding ending = TakeLineEnding(file.text);  // so that its syncs are lines of the editor
    if (lineEnding != nullptr) *lineEnding = ending;
    return ConvertText(file.text, BufferCodec(file.encoding), codec);
}

std::string ShiftExternalSyncs(std::string_view external, double anchorMs, TextEncoding encoding) {
    bool first = true;
    // The first number sets the distance d for the rest: with anchorMs 5000, the numbers 1000 and
    // 3500 give d = 4000 and come out as 5000 and 7500.
    double d = 0.0;
    return RewriteSyncNumbers(external, encoding, [&](std::string& out, const SyncNumber& number) {
        if (first) {
            first = false;
            d = anchorMs - number.value;
            AppendWhole(out, anchorMs);
        } else {
            AppendWhole(out, number.value + d);
        }
    });
}

void InsertExternalSubtitleAt(IEditBuffer& edit, double anchorMs, std::string_view fileBytes) {
    edit.ReplaceSel(ShiftExternalSyncs(ExternalText(fileBytes, edit.Codec()), anchorMs, edit.Codec().Encoding()), true);
}

}  // namespace cw
