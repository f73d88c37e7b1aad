/*
 * Turns the texts typed into the dialog into correction fields, or reports the first edit that is
 * refused and why. Each helper returns an empty optional on success and a refusal otherwise, so
 * reading stops at the first refusal. The edits of the chosen kind are read first, then the range.
 * Values are stored as they are read, so a refusal can leave earlier fields already changed, while
 * kind is set only after everything has passed.
 */
#include "sami/BatchCorrectionRead.h"

#include <optional>

#include "platform/DialogData.h"
#include "sami/SyncMap.h"

namespace cw {

namespace {

using Outcome = BatchCorrectionRead::Outcome;

// Reads one integer edit into target; the refusal when it holds none.
std::optional<BatchCorrectionRead> ReadInt(std::string_view text, BatchCorrectionControl control, int& target) {
    // A refused text leaves target with its former value.
    const std::optional<int> value = ParseDialogInt(text);
    if (!value) return BatchCorrectionRead{Outcome::NotAnInteger, control};
    target = *value;
    return std::nullopt;
}

std::optional<BatchCorrectionRead> ReadRate(std::string_view text, BatchCorrectionControl control, double& target) {
    const std::optional<double> value = ParseFrameRate(text);
    if (!value) return BatchCorrectionRead{Outcome::NotAFrameRate, control};
    target = *value;
    return std::nullopt;
}

std::optional<BatchCorrectionRead> ReadRange(const BatchCorrectionTexts& texts, BatchCorrectionFields& fields) {
    if (auto refused = ReadInt(texts.from, BatchCorrectionControl::From, fields.from)) return refused;
    if (auto refused = ReadInt(texts.to, BatchCorrectionControl::To, fields.to)) return refused;
    // Runs after both numbers are stored, as it compares them and may replace a to of 0. From 5000
    // with to 3000 is refused, with From as the edit at fault.
    if (!AcceptBatchCorrectionFields(fields))
        return BatchCorrectionRead{Outcome::FromAboveTo, BatchCorrectionControl::From};
    return std::nullopt;
}

}  // namespace

BatchCorrectionRead ReadBatchCorrection(std::string_view amountText, std::string_view fromText, std::string_view toText,
                                        BatchCorrectionFields& fields) {
    // The texts left empty here belong to other kinds, and a Shift does not read them.
    BatchCorrectionTexts texts;
    texts.amount = amountText;
    texts.from = fromText;
    texts.to = toText;
    return ReadBatchCorrection(texts, CorrectionKind::Shift, fields);
}

BatchCorrectionRead ReadBatchCorrection(const BatchCorrectionTexts& texts, CorrectionKind kind,
                                        BatchCorrectionFields& fields) {
    using Control = BatchCorrectionControl;
    std::optional<BatchCorrectionRead> refused;
    switch (kind) {
        case CorrectionKind::Shift:
            refused = ReadInt(texts.amount, Control::Amount, fields.amount);
            break;
        case CorrectionKind::TwoPoints: {
            // The three arrays run in parallel: entry k is parsed into target k and a refusal
            // names control k. Their order also decides which bad edit is reported first.
            const Control controls[4] = {Control::PointFrom1, Control::PointTo1, Control::PointFrom2,
                                         Control::PointTo2};
            int* targets[4] = {&fields.pointFrom[0], &fields.pointTo[0], &fields.pointFrom[1], &fields.pointTo[1]};
            const std::string_view entries[4] = {texts.pointFrom[0], texts.pointTo[0], texts.pointFrom[1],
                                                 texts.pointTo[1]};
            for (int k = 0; k < 4 && !refused; ++k) refused = ReadInt(entries[k], controls[k], *targets[k]);
            // Two points at the same time give no slope for a line, so 1000 and 1000 are refused
            // at the second point's edit.
            if (!refused && fields.pointFrom[0] == fields.pointFrom[1])
                refused = BatchCorrectionRead{Outcome::SamePoints, Control::PointFrom2};
            break;
        }
        case CorrectionKind::FrameRate:
            refused = ReadRate(texts.fpsFrom, Control::FpsFrom, fields.fpsFrom);
            if (!refused) refused = ReadRate(texts.fpsTo, Control::FpsTo, fields.fpsTo);
            break;
        // No edit belongs to this kind. The caller has to set fields.aligned, as CorrectedSync
        // otherwise returns each number unchanged.
        case CorrectionKind::Aligned:
            break;
    }
    // The range is read whatever fields.mode says, so a from that is no integer is refused in mode
    // 1 as well.
    if (!refused) refused = ReadRange(texts, fields);
    if (refused) return *refused;
    fields.kind = kind;
    return {};
}

}  // namespace cw
