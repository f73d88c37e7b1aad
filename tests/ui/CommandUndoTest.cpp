// The commands' undo steps on the Qt edit control.
#include "editor/ui/SubtitleEdit.h"
#include "tests/common/CommandUndoContract.h"

namespace {

struct SubtitleEditFactory {
    static std::shared_ptr<cw::IEditBuffer> Make() {
        auto edit = std::make_shared<SubtitleEdit>();
        return {edit, &edit->Buffer()};
    }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(SubtitleEdit, CommandUndoContract, ::testing::Types<SubtitleEditFactory>);
