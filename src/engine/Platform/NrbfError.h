#pragma once
// Why a binary save stream could not be read. Every failure of the reader is one of these, with a
// message that says what was wrong and at which byte, so a caller can log it and carry on.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace gv {

enum class NrbfErrorKind {
    Truncated,          // the stream ends inside a record or before its end record
    Malformed,          // a field holds a value the format does not allow
    UnknownRecord,      // a record type the format does not define, or one not allowed here
    Unsupported,        // defined by the format but not read by us (remoting calls)
    DuplicateId,        // two objects or libraries with the same id
    MissingReference,   // a reference to an id that never appears
    Cycle,              // an object reaches itself through references
    TooDeep,            // nesting deeper than the reader's limit
    TooLarge,           // a count or size beyond what the stream or the limits allow
    WrongShape,         // the value tree does not have the shape a caller asked for
};

class NrbfError : public std::runtime_error {
public:
    // offset: the byte where the fault was found, or -1 when it is not about a place in the stream.
    NrbfError(NrbfErrorKind kind, const std::string& message, int64_t offset = -1)
        : std::runtime_error(Compose(message, offset)), m_kind(kind), m_offset(offset) {}

    NrbfErrorKind kind() const { return m_kind; }
    int64_t offset() const { return m_offset; }

private:
    static std::string Compose(const std::string& message, int64_t offset) {
        std::string text = "binary stream: " + message;
        if (offset >= 0) text += " (at byte " + std::to_string(offset) + ")";
        return text;
    }

    NrbfErrorKind m_kind;
    int64_t m_offset;
};

}  // namespace gv
