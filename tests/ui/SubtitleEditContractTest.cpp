// The shared edit-buffer contract, run on the Qt edit control.
#include <QApplication>
#include <memory>

#include "editor/ui/SubtitleEdit.h"
#include "tests/common/EditBufferContract.h"

namespace {

// Runs the typed contract suite on the Qt edit control, once for each listed encoding, through a
// factory that builds a new control per call.
template <cw::TextEncoding E>
struct SubtitleEditFactory {
    static constexpr cw::TextEncoding kEncoding = E;
    static std::shared_ptr<cw::IEditBuffer> Make() {
        auto edit = std::make_shared<SubtitleEdit>();
        // The returned pointer aims at the buffer but owns the whole widget.
        return {edit, &edit->Buffer()};
    }
};

using SubtitleEditFactorys =
    ::testing::Types<SubtitleEditFactory<cw::TextEncoding::Cp949>, SubtitleEditFactory<cw::TextEncoding::Utf8>>;

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(SubtitleEdit, EditBufferContract, SubtitleEditFactorys);
