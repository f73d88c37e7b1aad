#pragma once
// Display-free half of the batch sync correction dialog ("싱크 일괄 수정"):
// what its OK does with the three texts.
#include <string_view>

#include "sami/BatchCorrection.h"

namespace cw {

enum class BatchCorrectionControl { Amount, From, To };

struct BatchCorrectionRead {
    enum class Outcome { Accepted, NotAnInteger, FromAboveTo };
    Outcome outcome = Outcome::Accepted;
    BatchCorrectionControl control = BatchCorrectionControl::Amount;  // the edit refused as not an integer
};

// OK: the edits are read in the order amount, from, to; the first that holds
// no integer is refused (kMsgEnterInteger, the focus goes to it). Then the
// dialog's range rule: a `to` of 0 stands for no upper end, and from above to
// is refused (kFromAboveToMessage). Either refusal keeps the dialog open with
// the values entered; `mode` is left as the radio buttons set it.
BatchCorrectionRead ReadBatchCorrection(std::string_view amountText, std::string_view fromText, std::string_view toText,
                                        BatchCorrectionFields& fields);

}  // namespace cw
