#include "sami/BatchCorrectionRead.h"

#include <optional>

#include "platform/DialogData.h"

namespace cw {

BatchCorrectionRead ReadBatchCorrection(std::string_view amountText, std::string_view fromText, std::string_view toText,
                                        BatchCorrectionFields& fields) {
    using Outcome = BatchCorrectionRead::Outcome;
    const std::optional<int> amount = ParseDialogInt(amountText);
    if (!amount) {
        return {Outcome::NotAnInteger, BatchCorrectionControl::Amount};
    }
    fields.amount = *amount;
    const std::optional<int> from = ParseDialogInt(fromText);
    if (!from) {
        return {Outcome::NotAnInteger, BatchCorrectionControl::From};
    }
    fields.from = *from;
    const std::optional<int> to = ParseDialogInt(toText);
    if (!to) {
        return {Outcome::NotAnInteger, BatchCorrectionControl::To};
    }
    fields.to = *to;
    if (!AcceptBatchCorrectionFields(fields)) {
        return {Outcome::FromAboveTo, BatchCorrectionControl::From};
    }
    return {};
}

}  // namespace cw
