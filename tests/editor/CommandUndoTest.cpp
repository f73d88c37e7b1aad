// The commands' undo steps on the in-memory buffer.
#include "platform/MemoryEditBuffer.h"
#include "tests/common/CommandUndoContract.h"

namespace {

struct MemoryFactory {
    static std::unique_ptr<cw::IEditBuffer> Make() { return std::make_unique<cw::MemoryEditBuffer>(); }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Memory, CommandUndoContract, ::testing::Types<MemoryFactory>);
