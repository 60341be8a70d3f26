#pragma once
// One entry of a pattern group: a pattern, the chunk types it may be stamped in, and the chance of
// stamping at each admissible position (0 switches the element off).

#include <memory>

#include "game/Generator/ChunkType.h"
#include "game/Generator/MapPattern.h"

class GenerationElement {
public:
    GenerationElement() = default;
    GenerationElement(std::shared_ptr<const MapPattern> pattern, ::ChunkType chunkType, float probability)
        : m_pattern(std::move(pattern)), m_chunkType(chunkType), m_probability(probability) {}

    // Never null for loaded content; an element made without a pattern stamps nothing.
    const MapPattern* Pattern() const { return m_pattern.get(); }
    const std::shared_ptr<const MapPattern>& SharedPattern() const { return m_pattern; }
    // Mask of the chunk types the element applies to.
    ::ChunkType ChunkType() const { return m_chunkType; }
    float Probability() const { return m_probability; }

private:
    std::shared_ptr<const MapPattern> m_pattern;
    ::ChunkType m_chunkType = ::ChunkType::Normal;
    float m_probability = 0.0f;
};

using GenerationElements = std::vector<GenerationElement>;
