/*
 * Turns the three typed texts of the correction dialog into BatchCorrectionFields and reports the
 * first refusal with the control concerned.
 */
#include "sami/BatchCorrectionRead.h"

#include <optional>

#include "platform/DialogData.h"

namespace cw {

ArraignRead ReadArraign(std::string_view amountText, std::string_view fromText, std::string_view toText,
                        BatchCorrectionFields& fields) {
    using Outcome = ArraignRead::Outcome;
    const std::optional<int> amount = ParseDialogInt(amountText);
    if (!amount) {
        return {Outcome::NotAnInteger, ArraignControl::Amount};
    }
    fields.amount = *amount;
    const std::optional<int> from = ParseDialogInt(fromText);
    if (!from) {
        return {Outcome::NotAnInteger, ArraignControl::From};
    }
    fields.from = *from;
    const std::optional<int> to = ParseDialogInt(toText);
    if (!to) {
        return {Outcome::NotAnInteger, ArraignControl::To};
    }
    fields.to = *to;
    // Values parsed so far are already stored, even on refusal; this check also turns a `to` of 0
    // into 999999999.
    if (!AcceptBatchCorrectionFields(fields)) {
        return {Outcome::FromAboveTo, ArraignControl::From};
    }
    return {};
}

}  // namespace cw
