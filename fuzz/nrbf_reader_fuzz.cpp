// The binary save reader over arbitrary bytes: it must answer a tree or an NrbfError, nothing else
// (any other exception, a crash or a sanitizer report is a finding), and the tree it answers must
// hold up to every accessor the migration uses.
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_set>

#include "engine/Platform/NrbfReader.h"

namespace {

// Visits every node once: shared nodes are reached many times but walked once, so a stream that
// references one object from everywhere cannot make the walk explode.
void Walk(const gv::NrbfValue& value, std::unordered_set<const void*>& seen) {
    (void)value.Describe();
    if (value.IsObject()) {
        const gv::NrbfObject& object = value.AsObject();
        if (!seen.insert(&object).second) return;
        try {
            if (auto items = gv::NrbfListItems(value)) {
                for (const gv::NrbfValue& item : *items) (void)item.Describe();
            }
            (void)gv::NrbfInt32List(value);
        } catch (const gv::NrbfError&) {
        }
        for (const gv::NrbfMember& member : object.members) {
            if (object.Find(member.name) == nullptr) __builtin_trap();
            Walk(*member.value, seen);
        }
    } else if (value.IsArray()) {
        const gv::NrbfArray& array = value.AsArray();
        if (!seen.insert(&array).second) return;
        if (array.lengths.size() != array.lowerBounds.size()) __builtin_trap();
        for (const gv::NrbfValue& item : array.items) Walk(item, seen);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const gv::NrbfValue root = gv::NrbfReader::Read(std::span<const uint8_t>(data, size));
        std::unordered_set<const void*> seen;
        Walk(root, seen);
    } catch (const gv::NrbfError&) {
    }
    return 0;
}
