#pragma once
// Lays a level out as data: a grid of chunks from an entrance at (0, 0) to an exit, side lines
// branching off the main line, connections between neighbours, then a room per chunk and an opening
// per connection. Every draw comes from the shared random stream in a fixed order, so the same
// settings and stream state always give the same layout. The tile-drawing generator derives from it.

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Math/Vec2.h"
#include "game/Generator/Chunk.h"
#include "game/Generator/ChunkTypeProbability.h"
#include "game/Generator/Connection.h"
#include "game/Generator/GeneratorSettings.h"
#include "game/Generator/LineGenerationParams.h"
#include "game/Generator/Matrix.h"
#include "game/Generator/Probability.h"
#include "game/Generator/RangeInt.h"
#include "game/Generator/Side.h"

class Generator : public gv::Component {
    GV_COMPONENT(Generator)
public:
    Generator();

    LineGenerationParams mainLine;
    LineGenerationParams subLine;
    int32_t chunkWidth = 0;
    int32_t chunkHeight = 0;
    std::vector<ChunkTypeProbability> chunkTypeProbabilities;
    RangeInt roomWidth;
    RangeInt roomHeight;
    RangeInt connectionHeight;  // width of connection bands and side of corridor rooms
    // Opacities of the editor overlay of chunks, rooms and connections; no influence on the layout.
    float chunkBoundsAlpha = 1.0f;
    float connectionBoundsAlpha = 1.0f;
    float connectionLinesAlpha = 1.0f;

    Matrix<Chunk> chunks;
    std::vector<std::shared_ptr<Connection>> connections;  // creation order
    std::shared_ptr<Chunk> startChunk;
    std::shared_ptr<Chunk> endChunk;

    // Takes the layout settings (validated when they were loaded).
    void ApplySettings(const GeneratorSettings& settings);
    GeneratorSettings Settings() const;

    // Builds the layout into chunks, connections, startChunk and endChunk. It does not clear them:
    // the caller clears `connections` and `chunks` first. A negative maxVerticalChunks would never
    // finish a line and throws std::invalid_argument before any draw.
    void Generate();

    // Grows a line from `firstChunk`; returns its last chunk (firstChunk when length <= 1 or when
    // the line has nowhere to go).
    std::shared_ptr<Chunk> GenerateLine(const std::shared_ptr<Chunk>& firstChunk, int32_t length, int32_t id,
                                        float middleConnectionProbability, float endConnectionProbability,
                                        float fullConnectionProb, const Probability& prob, bool main);
    // Joins `chunk` by chance p to each neighbour it is not yet joined to.
    void TryConnect(const std::shared_ptr<Chunk>& chunk, float p, int32_t id);
    // The first connection between these two chunks in either order, or none.
    std::shared_ptr<Connection> FindConnection(const Chunk& a, const Chunk& b) const;
    // Sides holding a chunk, and those chunks, in the order Up, Right, Down, Left.
    std::vector<Side> GetChunkSidesNear(const Chunk& current) const;
    std::vector<std::shared_ptr<Chunk>> FindChunksNear(const Chunk& current) const;
    // One weighted draw over the table; a draw that picks no entry takes the table's last entry.
    // An empty table throws std::out_of_range after the draw.
    static ChunkType GetRandomChunkType(std::span<const ChunkTypeProbability> probabilities);

    gv::Vec2 LineDir() const { return lineDir; }
    int32_t MaxVerticalChunks() const { return maxVerticalChunks; }

private:
    struct PairHash {
        size_t operator()(const std::pair<const Chunk*, const Chunk*>& p) const noexcept;
    };

    // Calls visit(side, chunk) for each existing neighbour, in the order Up, Right, Down, Left.
    template <class Visit>
    void ForEachNeighbour(const Chunk& current, Visit visit) const;
    std::shared_ptr<Chunk> AddChunk(gv::Vec2i cell, int32_t id, ChunkType type);
    void AddConnection(const std::shared_ptr<Chunk>& a, const std::shared_ptr<Chunk>& b, int32_t id, bool full);
    bool AreConnected(const Chunk& a, const Chunk& b) const;
    Side DrawStepSide(const Chunk& current, const Probability& prob, bool forceHorizontal, int32_t& verticalSteps) const;
    std::vector<std::shared_ptr<Chunk>> ChooseSeeds() const;
    void PrepareRooms();
    void PrepareConnections();

    // While Generate runs (and nothing else touches `connections`), the joined pairs are kept here so
    // that joining a chunk need not walk every connection; outside it FindConnection walks the list.
    bool m_generating = false;
    std::unordered_set<std::pair<const Chunk*, const Chunk*>, PairHash> m_joinedPairs;

    gv::Vec2 lineDir;           // preferred direction of the main line
    int32_t maxVerticalChunks;  // vertical steps a line may take before a horizontal step is forced
};
