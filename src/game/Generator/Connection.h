#pragma once
// The opening between the rooms of two neighbouring chunks.

#include <cstdint>
#include <memory>

#include "engine/Math/RectI.h"
#include "engine/Math/Vec2i.h"
#include "game/Generator/Chunk.h"

class Connection {
public:
    enum class ConnectionType : int32_t { Horizontal = 0, Vertical = 1, Diagonal = 2 };

    std::shared_ptr<Chunk> a;  // the chunk being added when the connection was made
    std::shared_ptr<Chunk> b;
    int32_t id = 0;            // the line during which it was made
    gv::RectI boundsRect;      // cells relative to start's lower-left cell
    ConnectionType connectionType = ConnectionType::Horizontal;
    bool fullConnection = false;  // false: cut to a random band by CutConnectionBounds
    // Set by PrepareConnection: the lower and upper chunk of a vertical pair, the left and right of a
    // horizontal one.
    std::shared_ptr<Chunk> start;
    std::shared_ptr<Chunk> end;

    Connection(std::shared_ptr<Chunk> a_, std::shared_ptr<Chunk> b_, int32_t id_, bool fullConnection_)
        : a(std::move(a_)), b(std::move(b_)), id(id_), fullConnection(fullConnection_) {}

    // Level cells; valid once PrepareConnection has run.
    gv::Vec2i position() const { return start->position() + boundsRect.position(); }
    gv::Vec2i center() const { return position() + gv::Vec2i{boundsRect.width / 2, boundsRect.height / 2}; }
    gv::RectI connectionBounds() const { return {position(), boundsRect.size()}; }

    // Orders the pair and shapes the opening from the two rooms; takes no draws.
    void PrepareConnection();
    // Widens the opening to at least `connectionHeight` and, unless it is full, cuts it across to a
    // random band at least that wide (two draws). Diagonal openings are left alone.
    void CutConnectionBounds(int32_t connectionHeight);
};
