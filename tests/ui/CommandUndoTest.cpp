// The commands' undo steps on the Qt edit control.
#include "editor/ui/CEdit1.h"
#include "tests/common/CommandUndoContract.h"

namespace {

struct CEdit1Factory {
    static std::unique_ptr<cw::IEditBuffer> Make() { return std::make_unique<CEdit1>(); }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(CEdit1, CommandUndoContract, ::testing::Types<CEdit1Factory>);
