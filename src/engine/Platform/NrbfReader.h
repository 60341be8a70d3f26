#pragma once
// Reads one object graph from a stream in the MS-NRBF binary format (what the older game's
// "Data.bin" holds) into a value tree.
//
// The stream writes most objects as records of their own and links them by id, often before the
// record they refer to, so the reader first collects every record and then resolves the references
// from the root into the tree. It refuses, with an NrbfError and nothing half-built, streams that
// are cut short, that hold counts or lengths larger than the bytes left, unknown record types,
// duplicate ids, references to ids that never appear, cycles, nesting beyond the depth limit, or
// that lack the end record. Bytes after the end record are not read.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/Platform/NrbfError.h"
#include "engine/Platform/NrbfValue.h"

namespace gv {

struct NrbfLimits {
    // Deepest chain of objects, nested records or references from the root. The old save is 4 deep.
    int maxDepth = 64;
    // All array items of one stream together. Runs of nulls cost a few bytes for many items, so the
    // bytes of the stream alone do not bound how much memory the arrays take.
    size_t maxArrayItems = size_t{1} << 20;
};

class NrbfReader {
public:
    // The root object of the stream. Throws NrbfError, and nothing else, on any fault.
    static NrbfValue Read(std::span<const uint8_t> bytes, const NrbfLimits& limits = {});
};

}  // namespace gv
