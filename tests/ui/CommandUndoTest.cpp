// The commands' undo steps on the Qt edit control.
#include "editor/ui/CEdit1.h"
#include "tests/common/CommandUndoContract.h"

namespace {

struct CEdit1Factory {
    static std::shared_ptr<cw::IEditBuffer> Make() {
        auto edit = std::make_shared<CEdit1>();
        return {edit, &edit->Buffer()};
    }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(CEdit1, CommandUndoContract, ::testing::Types<CEdit1Factory>);
