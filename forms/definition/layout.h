// Byte values of the holder records that the packer writes and the reader expects.
#pragma once

#include <cstdint>

namespace forms::definition::layout {

inline constexpr std::uint8_t kImageClass = 0x18;
inline constexpr std::uint8_t kEndMark = 0xFF;
inline constexpr std::uint8_t kSiblingFollows = 0x03;  // structure byte after all but the last record
inline constexpr std::uint8_t kLastChild = 0x02;       // structure byte after the last record
inline constexpr std::uint8_t kFirstHolderId = 2;      // Form1 has 0, Picture1 1

// Setting codes, stored in ascending order.
inline constexpr std::uint8_t kPicture = 0x02;
inline constexpr std::uint8_t kPlace = 0x03;
inline constexpr std::uint8_t kEnabled = 0x07;
inline constexpr std::uint8_t kVisible = 0x08;
inline constexpr std::uint8_t kDragMode = 0x0C;
inline constexpr std::uint8_t kSetting18 = 0x18;

// The stored picture opens with "lt" and two zero bytes, then M.
inline constexpr std::uint8_t kMagic[4] = {'l', 't', 0, 0};
inline constexpr std::uint32_t kPictureHeader = 8;

// Place and size of every holder, in twips: the frame's 512 x 384 pixels at 15 twips each.
inline constexpr std::int16_t kPlaceTwips[4] = {0, 0, 7680, 5760};

}  // namespace forms::definition::layout
