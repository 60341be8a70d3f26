#pragma once
// The 32-bit word a tile layer stores per cell, and its fields. Map files store these words
// unchanged, so the bit layout is fixed:
//   bits  0-15  tile id within the tileset (0xFFFF: no tile, the brush alone decides what is drawn)
//   bits 16-27  brush id (0: no brush)
//   bit  28     never written by the game
//   bit  29     rotated by 90 degrees
//   bit  30     flipped horizontally
//   bit  31     flipped vertically
// The whole word 0xFFFFFFFF is the empty cell.

#include <cstdint>

namespace gv {

struct TileData {
    static constexpr uint32_t kEmptyWord = 0xFFFFFFFFu;
    static constexpr uint16_t kNoTileId = 0xFFFF;
    static constexpr uint32_t kTileIdMask = 0x0000FFFFu;
    static constexpr int kBrushIdShift = 16;
    static constexpr uint32_t kBrushIdBits = 0x0FFFu;  // 12 bits, after shifting
    static constexpr uint32_t kRotatedBit = 1u << 29;
    static constexpr uint32_t kFlipHorizontalBit = 1u << 30;
    static constexpr uint32_t kFlipVerticalBit = 1u << 31;
    static constexpr uint32_t kFlagBits = kRotatedBit | kFlipHorizontalBit | kFlipVerticalBit;
    static constexpr int kMaxBrushId = static_cast<int>(kBrushIdBits);

    uint16_t tileId = kNoTileId;
    int brushId = 0;
    bool rotated = false;
    bool flipHorizontal = false;
    bool flipVertical = false;

    constexpr bool operator==(const TileData&) const = default;

    // Brush 0 with tile 0xFFFF is the empty word whatever the flags.
    constexpr uint32_t Pack() const {
        if (brushId == 0 && tileId == kNoTileId) return kEmptyWord;
        uint32_t word = static_cast<uint32_t>(tileId) |
                        ((static_cast<uint32_t>(brushId) & kBrushIdBits) << kBrushIdShift);
        if (rotated) word |= kRotatedBit;
        if (flipHorizontal) word |= kFlipHorizontalBit;
        if (flipVertical) word |= kFlipVerticalBit;
        return word;
    }

    // The empty word reads as brush 0 and tile 0xFFFF, no flags.
    static constexpr TileData Unpack(uint32_t word) {
        if (word == kEmptyWord) return {};
        TileData data;
        data.tileId = static_cast<uint16_t>(word & kTileIdMask);
        data.brushId = static_cast<int>((word >> kBrushIdShift) & kBrushIdBits);
        data.rotated = (word & kRotatedBit) != 0;
        data.flipHorizontal = (word & kFlipHorizontalBit) != 0;
        data.flipVertical = (word & kFlipVerticalBit) != 0;
        return data;
    }

    // The layer's direct query: -1 for the empty word, else bits 16-27.
    static constexpr int BrushIdOf(uint32_t word) {
        return word == kEmptyWord ? -1 : static_cast<int>((word >> kBrushIdShift) & kBrushIdBits);
    }
    // Brush id as an unpacked word carries it: 0 for the empty word.
    static constexpr int UnpackedBrushIdOf(uint32_t word) {
        return word == kEmptyWord ? 0 : static_cast<int>((word >> kBrushIdShift) & kBrushIdBits);
    }
    static constexpr uint16_t TileIdOf(uint32_t word) { return static_cast<uint16_t>(word & kTileIdMask); }

    // A tile painted by a brush: the brush chooses the visible tile, no flags.
    static constexpr uint32_t BrushTile(int brushId) {
        return TileData{kNoTileId, brushId, false, false, false}.Pack();
    }
};

}  // namespace gv
