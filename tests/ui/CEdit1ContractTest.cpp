// The shared edit-buffer contract, run on the Qt edit control.
#include <QApplication>
#include <memory>

#include "editor/ui/CEdit1.h"
#include "tests/common/EditBufferContract.h"

namespace {

struct CEdit1Factory {
    static std::unique_ptr<cw::IEditBuffer> Make() { return std::make_unique<CEdit1>(); }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(CEdit1, EditBufferContract, ::testing::Types<CEdit1Factory>);
