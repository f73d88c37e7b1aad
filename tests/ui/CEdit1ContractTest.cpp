// The shared edit-buffer contract, run on the Qt edit control.
#include <QApplication>
#include <memory>

#include "editor/ui/CEdit1.h"
#include "tests/common/EditBufferContract.h"

namespace {

// Runs the typed EditBufferContract suite on CEdit1 once for Cp949 and once for Utf8.
template <cw::TextEncoding E>
struct CEdit1Factory {
    static constexpr cw::TextEncoding kEncoding = E;
    static std::shared_ptr<cw::IEditBuffer> Make() {
        auto edit = std::make_shared<CEdit1>();
        // Points at the buffer but shares ownership of the edit, which therefore lives as long as
        // the returned pointer.
        return {edit, &edit->Buffer()};
    }
};

using CEdit1Factorys = ::testing::Types<CEdit1Factory<cw::TextEncoding::Cp949>, CEdit1Factory<cw::TextEncoding::Utf8>>;

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(CEdit1, EditBufferContract, CEdit1Factorys);
