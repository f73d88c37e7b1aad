#pragma once
// Display-free half of the batch sync correction dialog ("싱크 일괄 수정"):
// what its OK does with the texts of its edits.
#include <string_view>

#include "sami/BatchCorrection.h"

namespace cw {

enum class BatchCorrectionControl { Amount, From, To, PointFrom1, PointTo1, PointFrom2, PointTo2, FpsFrom, FpsTo };

struct BatchCorrectionRead {
    enum class Outcome { Accepted, NotAnInteger, FromAboveTo, NotAFrameRate, SamePoints };
    Outcome outcome = Outcome::Accepted;
    BatchCorrectionControl control = BatchCorrectionControl::Amount;  // the edit refused
};

// OK: the edits are read in the order amount, from, to; the first that holds
// no integer is refused (kMsgEnterInteger, the focus goes to it). Then the
// dialog's range rule: a `to` of 0 stands for no upper end, and from above to
// is refused (kFromAboveToMessage). Either refusal keeps the dialog open with
// the values entered; `mode` is left as the radio buttons set it.
BatchCorrectionRead ReadBatchCorrection(std::string_view amountText, std::string_view fromText, std::string_view toText,
                                        BatchCorrectionFields& fields);

// Every edit of the dialog, as typed.
struct BatchCorrectionTexts {
    std::string_view amount, from, to;
    std::string_view pointFrom[2], pointTo[2];
    std::string_view fpsFrom, fpsTo;
};

// The same for each kind of correction: its own edits first (the amount; the
// two syncs and their times, integers, the syncs at two different times; the
// two frame rates, ParseFrameRate), then the range as above. The fields take
// the kind once everything reads.
BatchCorrectionRead ReadBatchCorrection(const BatchCorrectionTexts& texts, CorrectionKind kind,
                                        BatchCorrectionFields& fields);

}  // namespace cw
