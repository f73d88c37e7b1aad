#pragma once
// The two encodings a document's bytes can be in, on their own for the
// headers that only name one; platform/TextCodec.h has their codecs and tells
// them apart.

namespace cw {

enum class TextEncoding { Cp949, Utf8 };

}  // namespace cw
