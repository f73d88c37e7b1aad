/*
 * Walks the markup once, token by token, and gathers findings about tags, entities, comments and
 * the header. The walk also notes where the header tags and the first sync stand and which classes
 * are used; Header and Classes judge those notes after the last token, since a later tag can still
 * change them. FONT pairing is kept per caption: a SYNC tag, a closing BODY or SAMI tag, or the
 * end of the text settles the FONT tags still open. OnFindTagError runs the whole scan on the
 * editor's text and selects one finding.
 */
#include "sami/TagErrors.h"

#include <cstring>
#include <string>

#include "platform/EditBuffer.h"
#include "platform/TextCodec.h"
#include "platform/Translate.h"
#include "sami/SamiCaptions.h"
#include "sami/SamiFormat.h"

namespace cw {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Keeps views into the text, which must outlive the scan. An object serves for one Run, which
// moves the findings out and does not reset the other state.
class TagErrorScan {
public:
    TagErrorScan(std::string_view text, TextEncoding encoding) : text_(text), encoding_(encoding) {}

    std::vector<Finding> Run() {
        for (std::size_t pos = 0; pos < text_.size();) {
            const MarkupToken t = NextMarkupToken(text_, pos);
            pos = t.end;
            switch (t.kind) {
                case TokenKind::Text:
                    Text(t);
                    break;
                case TokenKind::Stray:
                    Stray(t);
                    break;
                case TokenKind::Comment:
                    Comment(t);
                    break;
                case TokenKind::Tag:
                    Tag(t);
                    break;
            }
        }
        // The last caption may have no tag after it to end it, so its open FONT tags are reported
        // here.
        EndCaption();
        Header();
        Classes();
        NumberFindings(text_, errors_);
        return std::move(errors_);
    }

private:
    void Report(std::size_t begin, std::size_t end, std::string_view kind, std::string message) {
        errors_.push_back(Finding{begin, end, 0, kind, std::move(message)});
    }

    // Class names are quoted in messages as UTF-8, whatever the document's encoding.
    std::string Utf8(std::string_view bytes) const {
        std::string out;
        AppendAsUtf8(out, bytes, encoding_);
        return out;
    }

    void Text(const MarkupToken& t) {
        for (std::size_t i = t.begin; i < t.end; ++i) {
            const void* amp = std::memchr(text_.data() + i, '&', t.end - i);
            if (!amp) break;
            i = static_cast<std::size_t>(static_cast<const char*>(amp) - text_.data());
            // The view stops at the token's end, so an entity cannot be read on into the tag that
            // follows.
            const EntityRef ref = ReadEntity(text_.substr(0, t.end), i);
            const std::string written(text_.substr(i, ref.length));
            if (ref.status == EntityStatus::Unknown)
                Report(i, i + ref.length, kTagErrorEntity,
                       FillIn(Translate("TagErrors", "알 수 없는 엔티티입니다 (%1)"), {written}));
            else if (ref.status == EntityStatus::Unterminated)
                Report(i, i + ref.length, kTagErrorEntity,
                       FillIn(Translate("TagErrors", "세미콜론(;)으로 끝나지 않은 엔티티입니다 (%1)"), {written}));
            // The loop's own step adds the last byte: a reference of 5 bytes at 10 moves i to 14,
            // and the search goes on at 15.
            i += ref.length - 1;
        }
    }

    // The finding covers the rest of the line or stops before the next '<', whichever comes first.
    // The search starts one byte on so that the stray '<' does not end it at once.
    void Stray(const MarkupToken& t) {
        std::size_t end = t.begin + 1;
        while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n' && text_[end] != '<') ++end;
        Report(t.begin, end, kTagErrorOpenBracket, Translate("TagErrors", "'<'가 '>' 없이 끝납니다"));
    }

    void Comment(const MarkupToken& t) {
        if (t.unterminated)
            Report(t.begin, t.begin + 4, kTagErrorOpenComment,
                   Translate("TagErrors", "'-->'로 닫히지 않은 주석입니다"));
        // Cutting the text at the comment's end keeps both searches below from running into the
        // markup after it.
        const std::string_view comment = text_.substr(0, t.end);
        for (std::size_t at = t.begin; (at = FindCaseBlind(comment, "<SYNC", at + 1)) != std::string_view::npos;) {
            std::size_t end = comment.find('>', at);
            // With no '>' left in the comment, the finding covers just the five bytes of the tag's
            // opening.
            end = end == std::string_view::npos ? at + 5 : end + 1;
            Report(at, end, kTagErrorSyncInComment,
                   Translate("TagErrors", "주석 안의 SYNC 태그입니다: 일부 플레이어는 자막으로 보여 줍니다"));
        }
    }

    void Tag(const MarkupToken& t) {
        const std::string_view tag = text_.substr(t.begin, t.end - t.begin);
        const TagName name = ReadTagName(tag);
        const auto is = [&](std::string_view upper) { return EqualsCaseBlind(name.name, upper); };
        if (is("SYNC") && !name.closing) {
            // The previous caption has to be settled first, or its open FONT tags would be carried
            // into the new one.
            EndCaption();
            inSync_ = true;
            if (firstSync_ == std::string_view::npos) firstSync_ = t.begin;
            if (ReadSyncStart(tag).form == SyncStartForm::Missing)
                Report(t.begin, t.end, kTagErrorSyncStart,
                       Translate("TagErrors", "SYNC 태그에 읽을 수 있는 Start 값이 없습니다"));
        } else if (is("FONT")) {
            // FONT tags outside a sync belong to no caption, so neither opening nor closing ones
            // are paired or reported.
            if (!inSync_) return;
            if (!name.closing) {
                openFonts_.push_back(t);
            } else if (openFonts_.empty()) {
                Report(t.begin, t.end, kTagErrorFontUnopened,
                       Translate("TagErrors", "이 자막에 여는 FONT 태그가 없는 </FONT>입니다"));
            } else {
                // A closing tag pairs with the latest open one. After two opening tags and one
                // closing tag, the first opening tag is the one left to report.
                openFonts_.pop_back();
            }
        } else if (is("P") && !name.closing) {
            if (!inSync_)
                Report(t.begin, t.end, kTagErrorParagraphOutsideSync,
                       Translate("TagErrors", "SYNC 밖에 있는 P 태그입니다"));
            // Only the first use of a class is kept, compared without regard to case, so an
            // undefined class used in 500 captions gives one finding, at its first paragraph.
            if (const auto cls = TagAttribute(tag, "Class"); cls && !cls->empty()) {
                bool seen = false;
                for (const ClassUse& use : classes_) seen = seen || EqualsCaseBlind(use.name, *cls);
                if (!seen) classes_.push_back(ClassUse{*cls, t.begin, t.end});
            }
        } else if ((is("BODY") || is("SAMI")) && name.closing) {
            EndCaption();
            // From here on a P tag counts as outside a sync, until another SYNC tag comes.
            inSync_ = false;
        } else if (!name.closing && (is("SAMI") || is("HEAD") || is("TITLE") || is("STYLE") || is("BODY"))) {
            // HEAD, TITLE and STYLE share one position, as any of them shows that a header is
            // there. Later tags of a kind leave the first position alone.
            std::size_t& first = is("SAMI") ? sami_ : is("BODY") ? body_ : headerTag_;
            if (first == std::string_view::npos) first = t.begin;
        }
    }

    void EndCaption() {
        for (const MarkupToken& open : openFonts_)
            Report(open.begin, open.end, kTagErrorFontUnclosed,
                   Translate("TagErrors", "이 자막 안에서 </FONT>로 닫히지 않은 FONT 태그입니다"));
        // Clearing the list keeps a tag from being reported again when the next caption ends.
        openFonts_.clear();
    }

    // A text without SAMI, HEAD, TITLE or STYLE is taken as having no header, and nothing is
    // reported; a BODY tag alone does not count as one.
    void Header() {
        const bool header = sami_ != std::string_view::npos || headerTag_ != std::string_view::npos;
        if (!header) return;
        if (sami_ != std::string_view::npos) {
            // A byte order mark is not content: with one, a SAMI tag at 3 is at the very start.
            // Any other byte before the tag is reported, even a blank or line break.
            const std::size_t from = text_.substr(0, kUtf8Bom.size()) == kUtf8Bom ? kUtf8Bom.size() : 0;
            if (sami_ > from)
                Report(from, sami_, kTagErrorBeforeSami, Translate("TagErrors", "<SAMI> 앞에 다른 내용이 있습니다"));
        } else {
            Report(headerTag_, headerTag_ + 1, kTagErrorNoSami,
                   Translate("TagErrors", "헤더가 있지만 <SAMI> 태그가 없습니다"));
        }
        if (body_ == std::string_view::npos) {
            // Points at the first sync, before which the BODY tag would be expected, or else at a
            // header tag. One of the three is set, because the early return above has ruled out
            // the rest.
            const std::size_t at = firstSync_ != std::string_view::npos   ? firstSync_
                                   : headerTag_ != std::string_view::npos ? headerTag_
                                                                          : sami_;
            Report(at, at + 1, kTagErrorNoBody, Translate("TagErrors", "헤더가 있지만 <BODY> 태그가 없습니다"));
        }
    }

    void Classes() {
        const SamiStyle style = ReadSamiStyle(text_, encoding_);
        // Without a style there are no definitions to compare with, and every class used would be
        // reported.
        if (!style.present) return;
        for (const ClassUse& use : classes_)
            if (!style.Find(use.name))
                Report(
                    use.begin, use.end, kTagErrorUndefinedClass,
                    FillIn(Translate("TagErrors", "헤더 스타일에 정의되지 않은 클래스입니다 (%1)"), {Utf8(use.name)}));
    }

    struct ClassUse {
        std::string_view name;
        std::size_t begin;
        std::size_t end;
    };

    std::string_view text_;
    TextEncoding encoding_;
    std::vector<Finding> errors_;
    bool inSync_ = false;
    // Opening FONT tags of the current caption still waiting for their closing tag, the latest at
    // the back.
    std::vector<MarkupToken> openFonts_;
    std::vector<ClassUse> classes_;
    // In this and the positions below, npos means that no such tag has been seen.
    std::size_t firstSync_ = std::string_view::npos;
    std::size_t sami_ = std::string_view::npos;
    std::size_t body_ = std::string_view::npos;
    std::size_t headerTag_ = std::string_view::npos;
};

}  // namespace

std::vector<Finding> FindTagErrors(std::string_view text, TextEncoding encoding) {
    return TagErrorScan(text, encoding).Run();
}

std::vector<Finding> FindTagErrors(std::string_view text) { return FindTagErrors(text, DetectTextEncoding(text)); }

// Takes the first finding in list order that begins at or after from, and wraps round to the front
// when there is none: with findings at 10 and 40, 25 gives 40 and 50 gives 10. The pointer is into
// errors and lasts only as long as that vector does; it is null when the list is empty.
const Finding* NextTagError(const std::vector<Finding>& errors, std::size_t from) {
    for (const Finding& e : errors)
        if (e.begin >= from) return &e;
    return errors.empty() ? nullptr : &errors.front();
}

std::optional<Finding> OnFindTagError(IEditBuffer& edit) {
    // The text is read and scanned anew on each call, so the positions match what the editor holds
    // after any edits.
    const std::string text = edit.GetText();
    const std::vector<Finding> errors = FindTagErrors(text, edit.Codec().Encoding());
    const Finding* found = NextTagError(errors, static_cast<std::size_t>(edit.GetCaret()));
    if (!found) return std::nullopt;
    edit.SetSel(static_cast<int>(found->begin), static_cast<int>(found->end));
    edit.ScrollCaret();
    // Returned as a copy, since the list it points into ends with this call.
    return *found;
}

}  // namespace cw
