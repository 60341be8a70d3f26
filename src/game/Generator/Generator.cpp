/*
 * Grows a level as a random walk over grid cells: Generate places the entrance, GenerateLine
 * extends the main line one neighbouring cell at a time, the last chunk reached becomes the exit,
 * and side lines then start from chosen main-line chunks. Rooms and openings are drawn once the
 * lines are finished. The lines share the chunk grid and the connection list, and new cells are
 * chosen from the free ones around the current chunk. Draws come from one random stream, so
 * adding, dropping or moving a draw changes everything generated after it.
 */
#include "game/Generator/Generator.h"

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/Math/Random.h"
#include "game/Generator/ExtendedRandom.h"
#include "game/Generator/SideUtils.h"

using gv::Random;
using gv::Vec2i;

namespace {
// The entrance chunk sits at this grid cell; the main line starts there.
constexpr Vec2i kEntranceCell{0, 0};
// Line index of the main line (and of the entrance chunk); side lines count up from 1.
constexpr int32_t kMainLineId = 0;

bool IsDoorChunk(const Chunk& chunk) {
    return chunk.chunkType == ChunkType::Entrance || chunk.chunkType == ChunkType::Exit;
}

// The same key for (a, b) and (b, a).
std::pair<const Chunk*, const Chunk*> PairKey(const Chunk& a, const Chunk& b) {
    // std::less orders any two pointers consistently, which a plain < does not promise for
    // separately allocated chunks.
    if (std::less<const Chunk*>{}(&a, &b)) return {&a, &b};
    return {&b, &a};
}
}  // namespace

// The result depends on which chunk comes first, so keys must go through PairKey; a pair put in by
// hand as (b, a) would miss the stored (a, b).
size_t Generator::PairHash::operator()(const std::pair<const Chunk*, const Chunk*>& p) const noexcept {
    const size_t first = std::hash<const Chunk*>{}(p.first);
    return first ^ (std::hash<const Chunk*>{}(p.second) + 0x9e3779b97f4a7c15ull + (first << 6) + (first >> 2));
}

// lineDir and maxVerticalChunks have no initialisers in the class, so the default settings give
// them their first values.
Generator::Generator() { ApplySettings(GeneratorSettings{}); }

// Settings() is the mirror of this copy: a layout field added to one must be added to the other,
// or a round trip loses it.
void Generator::ApplySettings(const GeneratorSettings& s) {
    chunkWidth = s.chunkWidth;
    chunkHeight = s.chunkHeight;
    lineDir = s.lineDir;
    maxVerticalChunks = s.maxVerticalChunks;
    roomWidth = s.roomWidth;
    roomHeight = s.roomHeight;
    connectionHeight = s.connectionHeight;
    chunkTypeProbabilities = s.chunkTypeProbabilities;
    mainLine = s.mainLine;
    subLine = s.subLine;
}

GeneratorSettings Generator::Settings() const {
    GeneratorSettings s;
    s.chunkWidth = chunkWidth;
    s.chunkHeight = chunkHeight;
    s.lineDir = lineDir;
    s.maxVerticalChunks = maxVerticalChunks;
    s.roomWidth = roomWidth;
    s.roomHeight = roomHeight;
    s.connectionHeight = connectionHeight;
    s.chunkTypeProbabilities = chunkTypeProbabilities;
    s.mainLine = mainLine;
    s.subLine = subLine;
    return s;
}

void Generator::Generate() {
    if (maxVerticalChunks < 0) {
        throw std::invalid_argument("Generator::Generate: maxVerticalChunks must be zero or more, not " +
                                    std::to_string(maxVerticalChunks));
    }
    // Rebuilt from the list, so connections already present when Generate starts count as joined
    // too.
    m_joinedPairs.clear();
    for (const auto& connection : connections) m_joinedPairs.insert(PairKey(*connection->a, *connection->b));
    // From here AddConnection and AreConnected use the pair set instead of walking the list.
    m_generating = true;
    // The destructor also runs when a draw throws, as with an empty chunk-type table. The set
    // holds raw addresses, so it must not stay filled after the run, when chunks may be freed and
    // their addresses used again.
    struct EndOfGeneration {
        Generator& generator;
        ~EndOfGeneration() {
            generator.m_generating = false;
            generator.m_joinedPairs.clear();
        }
    } endOfGeneration{*this};

    endChunk.reset();  // no exit exists while the main line grows
    startChunk = AddChunk(kEntranceCell, kMainLineId, ChunkType::Entrance);

    const int32_t mainLength = Random::RandomInt(mainLine.lengthRange.start, mainLine.lengthRange.end);
    endChunk = GenerateLine(startChunk, mainLength, kMainLineId, mainLine.middleConnectionProbability,
                            mainLine.endConnectionProbability, mainLine.fullConnectionProbability,
                            Probability::Calculate(lineDir), true);
    // If the line got stuck early, the chunk it stopped at becomes the exit. The type drawn for
    // that chunk is overwritten, but its draw has still been taken.
    endChunk->chunkType = ChunkType::Exit;

    // Every seed draw is taken before any side line grows.
    const std::vector<std::shared_ptr<Chunk>> seeds = ChooseSeeds();
    const Probability sideProbability = Probability::Normal(lineDir);
    int32_t lineId = kMainLineId;
    for (const auto& seed : seeds) {
        // Raised before use, so the first side line gets id 1 and id 0 stays with the main line.
        ++lineId;
        const int32_t length = Random::RandomInt(subLine.lengthRange.start, subLine.lengthRange.end);
        GenerateLine(seed, length, lineId, subLine.middleConnectionProbability, subLine.endConnectionProbability,
                     subLine.fullConnectionProbability, sideProbability, false);
    }

    PrepareRooms();
    PrepareConnections();
}

// The first chunk counts towards the length: length 5 gives last = 4, so the loop adds four
// chunks. Each step draws the side, the chunk type, the full flag and then the extra connections,
// in that order.
std::shared_ptr<Chunk> Generator::GenerateLine(const std::shared_ptr<Chunk>& firstChunk, int32_t length, int32_t id,
                                               float middleConnectionProbability, float endConnectionProbability,
                                               float fullConnectionProb, const Probability& prob, bool main) {
    if (length <= 1) return firstChunk;
    std::shared_ptr<Chunk> current = firstChunk;
    const int32_t last = length - 1;
    int32_t verticalSteps = 0;  // one counter for the whole line
    for (int32_t i = 1; i <= last; ++i) {
        // the main line leaves the entrance and reaches the exit sideways
        const bool forceHorizontal = main && (i == 1 || i == last);
        const Side side = DrawStepSide(*current, prob, forceHorizontal, verticalSteps);
        // No side is left to step to, so the line ends shorter than asked.
        if (side == Side::None) return current;

        const Vec2i cell = Vec2i{current->x, current->y} + SideUtils::SideToVector2Int(side);
        auto chunk = AddChunk(cell, id, GetRandomChunkType(chunkTypeProbabilities));
        const bool full = Random::RandomValue() < fullConnectionProb;
        // Must come before TryConnect: the previous chunk is a neighbour of the new one, and would
        // otherwise be offered a second connection and use up a draw.
        AddConnection(chunk, current, id, full);
        TryConnect(chunk, i == last ? endConnectionProbability : middleConnectionProbability, id);
        current = chunk;
    }
    return current;
}

Side Generator::DrawStepSide(const Chunk& current, const Probability& prob, bool forceHorizontal,
                             int32_t& verticalSteps) const {
    // Occupied sides are ignored from the start, so a step does not land on an existing chunk.
    std::vector<Side> ignore = GetChunkSidesNear(current);
    if (forceHorizontal) {
        ignore.push_back(Side::Down);
        ignore.push_back(Side::Up);
    }
    for (;;) {
        const Side side = prob.GetRandomSide(ignore);
        if (side == Side::None) return side;
        // Horizontal steps do not reset the counter, so it limits vertical steps since the last
        // rejection, not vertical steps in a row. With a limit of 2, two vertical steps pass; the
        // third makes 3, is rejected and sets the counter back to 0. If both horizontal sides are
        // taken as well, the redraw gives None and the line ends.
        if (side == Side::Up || side == Side::Down) ++verticalSteps;
        if (verticalSteps <= maxVerticalChunks) return side;
        // Too many vertical steps: this draw is rejected and the next one must be horizontal.
        ignore.push_back(Side::Down);
        ignore.push_back(Side::Up);
        verticalSteps = 0;
    }
}

void Generator::TryConnect(const std::shared_ptr<Chunk>& chunk, float p, int32_t id) {
    for (const auto& neighbour : FindChunksNear(*chunk)) {
        // the entrance and exit take extra connections only from the side
        if (neighbour->chunkType == ChunkType::Entrance && startChunk && startChunk->x == chunk->x) continue;
        // The same x means the neighbour lies directly above or below. With the entrance at (0,
        // 0), a chunk at (0, 1) is skipped while one at (1, 0) may join.
        if (neighbour->chunkType == ChunkType::Exit && endChunk && endChunk->x == chunk->x) continue;
        if (AreConnected(*chunk, *neighbour)) continue;
        // The skips above come before this draw and use up no random value.
        if (!(p > Random::RandomValue())) continue;
        AddConnection(chunk, neighbour, id, false);
    }
}

// Chunks are compared by address, not by cell, so a different chunk object with the same
// coordinates does not match.
std::shared_ptr<Connection> Generator::FindConnection(const Chunk& a, const Chunk& b) const {
    for (const auto& connection : connections) {
        const Chunk* ca = connection->a.get();
        const Chunk* cb = connection->b.get();
        if ((ca == &a && cb == &b) || (ca == &b && cb == &a)) return connection;
    }
    return nullptr;
}

void Generator::AddConnection(const std::shared_ptr<Chunk>& a, const std::shared_ptr<Chunk>& b, int32_t id,
                              bool full) {
    connections.push_back(std::make_shared<Connection>(a, b, id, full));
    // Keeps the set in step with the list, so a connection made earlier in the run is seen by the
    // next AreConnected.
    if (m_generating) m_joinedPairs.insert(PairKey(*a, *b));
}

bool Generator::AreConnected(const Chunk& a, const Chunk& b) const {
    return m_generating ? m_joinedPairs.count(PairKey(a, b)) > 0 : FindConnection(a, b) != nullptr;
}

template <class Visit>
void Generator::ForEachNeighbour(const Chunk& current, Visit visit) const {
    // This order decides which neighbour gets which draw in TryConnect, so changing it changes
    // layouts.
    for (Side side : {Side::Up, Side::Right, Side::Down, Side::Left}) {
        const Vec2i cell = Vec2i{current.x, current.y} + SideUtils::SideToVector2Int(side);
        if (auto chunk = chunks.Get(cell.x, cell.y)) visit(side, std::move(chunk));
    }
}

std::vector<Side> Generator::GetChunkSidesNear(const Chunk& current) const {
    std::vector<Side> sides;
    ForEachNeighbour(current, [&](Side side, std::shared_ptr<Chunk>) { sides.push_back(side); });
    return sides;
}

std::vector<std::shared_ptr<Chunk>> Generator::FindChunksNear(const Chunk& current) const {
    std::vector<std::shared_ptr<Chunk>> near;
    ForEachNeighbour(current, [&](Side, std::shared_ptr<Chunk> chunk) { near.push_back(std::move(chunk)); });
    return near;
}

ChunkType Generator::GetRandomChunkType(std::span<const ChunkTypeProbability> probabilities) {
    std::vector<float> weights;
    weights.reserve(probabilities.size());
    // Weights keep the table's order, so the drawn index can be used directly on the table.
    for (const auto& entry : probabilities) weights.push_back(entry.probability);
    const int index = ExtendedRandom::ModulatedRandom(weights);
    if (probabilities.empty()) throw std::out_of_range("Generator::GetRandomChunkType: the chunk-type table is empty");
    // No entry picked (zero weights, or a draw past the rounded total): the last entry.
    if (index < 0) return probabilities.back().chunkType;
    return probabilities[static_cast<size_t>(index)].chunkType;
}

std::shared_ptr<Chunk> Generator::AddChunk(Vec2i cell, int32_t id, ChunkType type) {
    auto chunk = std::make_shared<Chunk>(cell.x, cell.y, chunkWidth, chunkHeight, id);
    chunk->chunkType = type;
    chunks.Set(cell.x, cell.y, chunk);
    return chunk;
}

std::vector<std::shared_ptr<Chunk>> Generator::ChooseSeeds() const {
    std::vector<std::shared_ptr<Chunk>> seeds;
    for (const auto& [cell, chunk] : chunks.entries()) {
        // Drawn before the door check, so entrance and exit use up a draw as well. The seeds are
        // returned as a separate list because side lines add chunks to the grid while Generate
        // walks it.
        const float draw = Random::RandomValue();
        if (draw < mainLine.seedProbability && !IsDoorChunk(*chunk)) seeds.push_back(chunk);
    }
    return seeds;
}

void Generator::PrepareRooms() {
    for (const auto& [cell, chunk] : chunks.entries()) {
        // Separate statements fix the order of the three draws; as call arguments their order
        // would be up to the compiler.
        const int32_t w = roomWidth.randomValue();
        const int32_t h = roomHeight.randomValue();
        const int32_t c = connectionHeight.randomValue();
        chunk->PrepareRoom(w, h, c);
    }
}

void Generator::PrepareConnections() {
    for (const auto& connection : connections) {
        connection->PrepareConnection();
        // One band draw per connection in creation order, so reordering the list would hand out
        // different widths.
        connection->CutConnectionBounds(connectionHeight.randomValue());
    }
}
