#pragma once
// Kinds of chunk, as bits: a chunk holds exactly one value, pattern elements hold a mask of several.

#include <cstdint>
#include <optional>
#include <string_view>

enum class ChunkType : int32_t { Normal = 1, Corridor = 2, Landing = 4, Zero = 8, Entrance = 16, Exit = 32 };

constexpr ChunkType operator|(ChunkType a, ChunkType b) {
    return static_cast<ChunkType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr ChunkType operator&(ChunkType a, ChunkType b) {
    return static_cast<ChunkType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

// True for exactly one of the six values (not a mask, not zero, not an unknown bit).
constexpr bool IsSingleChunkType(int32_t value) {
    switch (value) {
        case 1: case 2: case 4: case 8: case 16: case 32: return true;
        default: return false;
    }
}

// The name content files may use instead of the number.
constexpr std::string_view ChunkTypeName(ChunkType type) {
    switch (type) {
        case ChunkType::Normal: return "Normal";
        case ChunkType::Corridor: return "Corridor";
        case ChunkType::Landing: return "Landing";
        case ChunkType::Zero: return "Zero";
        case ChunkType::Entrance: return "Entrance";
        case ChunkType::Exit: return "Exit";
    }
    return {};
}

constexpr std::optional<ChunkType> ChunkTypeFromName(std::string_view name) {
    for (ChunkType type : {ChunkType::Normal, ChunkType::Corridor, ChunkType::Landing, ChunkType::Zero,
                           ChunkType::Entrance, ChunkType::Exit}) {
        if (ChunkTypeName(type) == name) return type;
    }
    return std::nullopt;
}
