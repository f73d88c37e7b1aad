#pragma once
// The code page 949 pair table behind platform/Codec.h.
#include <cstdint>

namespace cw {

inline constexpr int kCp949FirstLead = 0x81;
inline constexpr int kCp949LeadCount = 0xFE - 0x81 + 1;
inline constexpr int kCp949FirstTrail = 0x41;
inline constexpr int kCp949TrailCount = 0xFE - 0x41 + 1;

// UTF-16 unit of each lead/trail pair, 0 for a pair that is not a character.
extern const std::uint16_t kCp949DecodeTable[kCp949LeadCount][kCp949TrailCount];

// Fills out[u] with (lead << 8 | trail) for every BMP unit u a pair decodes
// to, 0 elsewhere. The codec builds this once, on first use.
void BuildCp949EncodeTable(std::uint16_t (&out)[0x10000]);

}  // namespace cw
