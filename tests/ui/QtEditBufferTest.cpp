// The edit buffer over a bare QPlainTextEdit, with none of the subtitle edit
// control's own key and clipboard handling: both shared contracts hold.
#include <QPlainTextEdit>
#include <memory>

#include "editor/ui/QtEditBuffer.h"
#include "tests/common/CommandUndoContract.h"
#include "tests/common/EditBufferContract.h"

namespace {

struct BareWidget {
    QPlainTextEdit widget;
    cw::QtEditBuffer buffer{widget};
};

std::shared_ptr<cw::IEditBuffer> MakeOnBareWidget() {
    auto bare = std::make_shared<BareWidget>();
    return {bare, &bare->buffer};
}

template <cw::TextEncoding E>
struct BareFactory {
    static constexpr cw::TextEncoding kEncoding = E;
    static std::shared_ptr<cw::IEditBuffer> Make() { return MakeOnBareWidget(); }
};

using BareFactorys = ::testing::Types<BareFactory<cw::TextEncoding::Cp949>, BareFactory<cw::TextEncoding::Utf8>>;

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(QtEditBuffer, EditBufferContract, BareFactorys);
INSTANTIATE_TYPED_TEST_SUITE_P(QtEditBuffer, CommandUndoContract,
                               ::testing::Types<BareFactory<cw::TextEncoding::Cp949>>);
