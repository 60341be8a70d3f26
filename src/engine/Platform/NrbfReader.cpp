/*
 * Decodes a .NET binary serialization stream into a tree of NrbfValue in two passes. The first
 * walks the records in byte order through a bounds-checked cursor and files each object by id,
 * leaving references as unresolved slots, because a reference may come before the object it names.
 * Once the end record is read, all collected references are checked. The second pass then starts
 * at the root id from the header and builds the tree recursively, each object once. Counts,
 * nesting and array sizes are checked before memory or stack is spent on them, and failures leave
 * as NrbfError.
 */
#include "engine/Platform/NrbfReader.h"

#include <bit>
#include <limits>
#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

namespace gv {

namespace {

// ---- the format's numbers -------------------------------------------------------------------

enum RecordType : uint8_t {
    kHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    // The two null runs differ in the size of their count: one byte here, a four-byte integer in
    // the next. ReadValueRecord accepts both, but only for array items.
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
    // Named only so that ThrowUnknownRecord can report them as Unsupported rather than
    // UnknownRecord.
    kMethodCall = 21,
    kMethodReturn = 22,
};

// How a member or the items of an array are declared. Only kPrimitiveType changes how the value is
// read: its bytes follow bare, while values of the other types arrive as a full record with its
// own type byte. ReadBinaryType uses the last entry as its upper bound, so keep
// kPrimitiveArrayType the highest.
enum BinaryType : uint8_t {
    kPrimitiveType = 0,
    kStringType = 1,
    kObjectType = 2,
    kSystemClassType = 3,
    kClassType = 4,
    kObjectArrayType = 5,
    kStringArrayType = 6,
    kPrimitiveArrayType = 7,
};

// The numbering has a gap at 4, and IsValuePrimitive relies on 5 to 16 being contiguous. Anything
// it refuses never reaches ReadPrimitive from a stream.
enum PrimitiveType : uint8_t {
    kBoolean = 1,
    kByte = 2,
    kChar = 3,
    kDecimal = 5,
    kDouble = 6,
    kInt16 = 7,
    kInt32 = 8,
    kInt64 = 9,
    kSByte = 10,
    kSingle = 11,
    kTimeSpan = 12,
    kDateTime = 13,
    kUInt16 = 14,
    kUInt32 = 15,
    kUInt64 = 16,
};

// These enumerators are unscoped and share a namespace with PrimitiveType, so kSingle1D cannot be
// shortened to kSingle. The three offset shapes carry a lower bound for each dimension after the
// lengths.
enum BinaryArrayType : uint8_t {
    kSingle1D = 0,
    kJagged = 1,
    kRectangular = 2,
    kSingleOffset = 3,
    kJaggedOffset = 4,
    kRectangularOffset = 5,
};

// The runtime refuses arrays of more dimensions than this.
constexpr int32_t kMaxRank = 32;
// One byte of a run-of-nulls record can stand for this many array items (ObjectNullMultiple256
// covers 255 in two bytes); an array of objects claiming more items per byte left is refused.
constexpr uint64_t kMaxItemsPerByte = 128;
// A 7-bit length takes at most five bytes.
constexpr int kMaxLengthBytes = 5;
// The low 62 bits of a DateTime are its ticks, the top two its kind.
constexpr uint64_t kDateTimeTicksMask = 0x3FFFFFFFFFFFFFFFull;

// 0, 4 and everything above 16 are refused.
bool IsValuePrimitive(uint8_t type) {
    return type == kBoolean || type == kByte || type == kChar || (type >= kDecimal && type <= kUInt64);
}

// The fewest bytes a primitive value of that type takes (text-carried ones at least a length byte).
size_t MinPrimitiveBytes(uint8_t type) {
    switch (type) {
        case kInt16:
        case kUInt16: return 2;
        case kInt32:
        case kUInt32:
        case kSingle: return 4;
        case kInt64:
        case kUInt64:
        case kDouble:
        case kTimeSpan:
        case kDateTime: return 8;
        // Boolean, Byte, SByte, Char and Decimal land here. The result must never be 0, because
        // ReserveItems divides by it.
        default: return 1;
    }
}

// Always gives two digits, for example 26 becomes 0x1a.
std::string Hex(uint8_t value) {
    const char* digits = "0123456789abcdef";
    return std::string("0x") + digits[value >> 4] + digits[value & 15];
}

// Strict check: besides the bit patterns it refuses overlong forms, surrogates and values above
// 0x10FFFF. Empty text is valid. For example E2 82 AC gathers 0x2, then 0x82, then 0x20AC, which
// is at least 0x800 and so passes.
bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        size_t length;
        uint32_t codePoint;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            // A continuation byte (0x80 to 0xBF) in the lead position, or a lead of 0xF8 and up.
            return false;
        }
        // Compares against what remains, so the loop below cannot index past the end when a
        // sequence is cut short.
        if (text.size() - i < length) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // The smallest code point that needs this many bytes. C0 80 decodes to 0, which is below
        // 0x80, so it is refused as an overlong form.
        const uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// Decimals travel as invariant text: an optional minus, digits, optionally a point and digits.
bool IsDecimalText(std::string_view text) {
    size_t i = text.starts_with('-') ? 1 : 0;
    size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            // Counting digits is what refuses an empty text, a lone minus and a leading point:
            // "-12.50" passes, while "", "-", "-.5" and "1." do not.
            ++digits;
        } else if (text[i] == '.' && !point && digits > 0) {
            point = true;
        } else {
            return false;
        }
    }
    return digits > 0 && !text.ends_with('.');
}

// ---- reading bytes --------------------------------------------------------------------------

class Cursor {
public:
    // Holds a view, not a copy, so the bytes must outlive the cursor.
    explicit Cursor(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    // Cannot wrap, because m_pos only moves forward after the bytes it skips have been checked to
    // exist.
    size_t Left() const { return m_bytes.size() - m_pos; }
    int64_t Offset() const { return static_cast<int64_t>(m_pos); }

    // Call before touching m_bytes directly. It does not move the position, so the reported offset
    // is where the short field, or the rest of it, begins.
    void Need(size_t count, const char* what) const {
        if (Left() < count) {
            throw NrbfError(NrbfErrorKind::Truncated, std::string("stream ends inside ") + what, Offset());
        }
    }

    uint8_t U8(const char* what) {
        Need(1, what);
        return m_bytes[m_pos++];
    }
    // Assembles the value byte by byte, so the host's byte order does not matter: 2C 01 with size
    // 2 gives 0x012C, or 300. The size must be at most 8, or the shift would exceed the width of
    // the result.
    uint64_t UnsignedLE(size_t size, const char* what) {
        Need(size, what);
        uint64_t value = 0;
        for (size_t i = 0; i < size; ++i) value |= uint64_t{m_bytes[m_pos + i]} << (8 * i);
        m_pos += size;
        return value;
    }
    int32_t I32(const char* what) { return static_cast<int32_t>(static_cast<uint32_t>(UnsignedLE(4, what))); }

    // A length in bytes (7 bits per byte, low first), then that many bytes of UTF-8.
    std::string LengthPrefixedString(const char* what) {
        const int64_t start = Offset();
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            const uint8_t byte = U8(what);
            // The fifth byte supplies bits 28 to 30, so it may be at most 0x07. That keeps the
            // length below 2^31, and since a set continuation bit also exceeds 0x07, it is what
            // ends this otherwise unbounded loop.
            if (i == kMaxLengthBytes - 1 && byte > 0x07) {
                throw NrbfError(NrbfErrorKind::Malformed, std::string("length of ") + what + " is too large", start);
            }
            // For example AC 02 gives 0x2C plus 2 << 7, that is 44 + 256 = 300.
            length |= uint32_t{byte & 0x7Fu} << (7 * i);
            if ((byte & 0x80) == 0) break;
        }
        // Must come before the string is built, so that a false length cannot cause a large
        // allocation or a read past the end.
        if (length > Left()) {
            throw NrbfError(NrbfErrorKind::Truncated,
                            std::string(what) + " of " + std::to_string(length) + " bytes runs past the end", start);
        }
        std::string text(reinterpret_cast<const char*>(m_bytes.data() + m_pos), length);
        m_pos += length;
        if (!IsValidUtf8(text)) {
            throw NrbfError(NrbfErrorKind::Malformed, std::string(what) + " is not valid UTF-8", start);
        }
        return text;
    }

    // A Char has no length prefix; its lead byte tells how many bytes follow. The result is a
    // whole code point, so a four-byte sequence gives one character above 0xFFFF.
    NrbfChar Utf8Char() {
        const int64_t start = Offset();
        const uint8_t lead = U8("a character");
        // Invalid lead bytes also fall into the length 4 case. They are not decoded: IsValidUtf8
        // refuses them below, or Need does first if fewer than three bytes follow.
        size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
        Need(length - 1, "a character");
        // The lead byte is already consumed, hence the step back by one to include it.
        std::string_view encoded(reinterpret_cast<const char*>(m_bytes.data() + m_pos - 1), length);
        if (!IsValidUtf8(encoded)) throw NrbfError(NrbfErrorKind::Malformed, "character is not valid UTF-8", start);
        uint32_t codePoint = length == 1 ? lead : length == 2 ? (lead & 0x1Fu) : length == 3 ? (lead & 0x0Fu) : (lead & 0x07u);
        for (size_t k = 1; k < length; ++k) codePoint = (codePoint << 6) | (m_bytes[m_pos + k - 1] & 0x3Fu);
        m_pos += length - 1;
        return NrbfChar{static_cast<char32_t>(codePoint)};
    }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_pos = 0;
};

// ---- what the first pass collects -------------------------------------------------------------

struct MemberType {
    // The default suits the single object and single string arrays, which carry no item type in
    // the stream; ReadArray leaves it untouched for them, so their items are read as records.
    uint8_t binaryType = kObjectType;
    uint8_t primitive = 0;  // for primitives and primitive arrays
};

// The shape of a class, shared by the objects that reuse it through a class-with-id record. It is
// not changed once ReadClass has stored it, since later objects depend on the order of its names
// and types.
struct ClassLayout {
    std::string name;
    std::string library;  // empty for system classes
    std::vector<std::string> memberNames;
    // When false, the record gave no member types and every member is read as a full record.
    bool typed = false;
    std::vector<MemberType> memberTypes;  // when typed
};

// The offset is where the referring record starts, kept so that a missing object or a cycle found
// after reading can still be reported at a place in the stream.
struct Reference {
    int32_t id = 0;
    int64_t offset = 0;
};

// A member or item before resolution: a value already known (null or primitive) or a reference.
using Slot = std::variant<NrbfValue, Reference>;

// An object as read, before its references are followed. The kind tells which fields count: a
// class uses layout and slots (one slot per member name, in the same order), an array uses
// lengths, lowerBounds and slots, and a string uses only text.
struct RawObject {
    enum class Kind { Class, Array, String } kind = Kind::Class;
    int64_t offset = 0;
    std::shared_ptr<const ClassLayout> layout;
    std::vector<int32_t> lengths;
    std::vector<int32_t> lowerBounds;
    std::vector<Slot> slots;
    std::shared_ptr<const std::string> text;
};

// What a record read as a value gave: a slot, or a run of nulls (arrays only).
struct ValueRecord {
    Slot slot;
    // 0 means that slot holds the value; otherwise this many nulls stand here. ReadValueRecord
    // refuses a run of length 0, so the two cases cannot be confused.
    uint32_t nullRun = 0;
};

// Holds all state of a single read. The first pass fills the library, layout, object and reference
// tables; the second only reads m_objects and fills m_resolved. Make a new instance for each
// stream, since nothing is reset.
class StreamReader {
public:
    StreamReader(std::span<const uint8_t> bytes, const NrbfLimits& limits) : m_in(bytes), m_limits(limits) {}

    // Call once. Reading stops at the end record, and bytes after it are not looked at.
    NrbfValue ReadStream() {
        ReadHeader();
        for (;;) {
            if (m_in.Left() == 0) {
                throw NrbfError(NrbfErrorKind::Truncated, "stream ends before its end record", m_in.Offset());
            }
            // Taken before the type byte is consumed, so that errors and references point at the
            // start of the record.
            const int64_t start = m_in.Offset();
            const uint8_t type = m_in.U8("a record type");
            if (type == kMessageEnd) break;
            ReadTopLevelRecord(type, start);
        }
        // Must run after the last record, since references may point forward. It also lets
        // ResolveId look objects up with at() without a missing id turning into a different
        // exception.
        CheckReferences();
        return ResolveId(m_rootId, 0, 0);
    }

private:
    // ---- records ------------------------------------------------------------------------------

    void ReadHeader() {
        const int64_t start = m_in.Offset();
        if (m_in.U8("the header") != kHeader) {
            throw NrbfError(NrbfErrorKind::Malformed, "stream does not start with a header record", start);
        }
        m_rootId = m_in.I32("the header");
        m_in.I32("the header");  // header id: not used by object graphs
        const int32_t major = m_in.I32("the header");
        const int32_t minor = m_in.I32("the header");
        if (major != 1 || minor != 0) {
            throw NrbfError(NrbfErrorKind::Malformed,
                            "format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0",
                            start);
        }
        // CheckObjectId refuses objects with id 0, so a root of 0 could never be found.
        if (m_rootId == 0) throw NrbfError(NrbfErrorKind::Malformed, "header names no root object", start);
    }

    // Handles one record between objects; its type byte has already been read. Object ids returned
    // by the readers are ignored here because they have already registered the object. Records
    // that only make sense as a member or item are Malformed here, not unknown.
    void ReadTopLevelRecord(uint8_t type, int64_t start) {
        switch (type) {
            case kBinaryLibrary: ReadLibrary(start); return;
            case kClassWithId:
            case kSystemClassWithMembers:
            case kClassWithMembers:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes: ReadClass(type, start, 0); return;
            case kBinaryObjectString: ReadStringObject(start); return;
            case kBinaryArray:
            case kArraySinglePrimitive:
            case kArraySingleObject:
            case kArraySingleString: ReadArray(type, start, 0); return;
            case kHeader:
            case kMemberPrimitiveTyped:
            case kMemberReference:
            case kObjectNull:
            case kObjectNullMultiple256:
            case kObjectNullMultiple:
                throw NrbfError(NrbfErrorKind::Malformed, "record " + std::to_string(type) + " outside an object",
                                start);
            default: ThrowUnknownRecord(type, start);
        }
    }

    [[noreturn]] static void ThrowUnknownRecord(uint8_t type, int64_t start) {
        if (type == kMethodCall || type == kMethodReturn) {
            throw NrbfError(NrbfErrorKind::Unsupported, "remote call records are not read", start);
        }
        throw NrbfError(NrbfErrorKind::UnknownRecord, "unknown record type " + Hex(type), start);
    }

    // Libraries have their own id table, so a library and an object may share a number.
    void ReadLibrary(int64_t start) {
        const int32_t id = m_in.I32("a library record");
        std::string name = m_in.LengthPrefixedString("a library name");
        if (!m_libraries.emplace(id, std::move(name)).second) {
            throw NrbfError(NrbfErrorKind::DuplicateId, "library id " + std::to_string(id) + " appears twice", start);
        }
    }

    // Reads a class record and its member values, including records nested in them, and returns
    // the object id so the caller can refer to it. A reused layout or a library must already have
    // been read, unlike an object reference, which may point forward.
    int32_t ReadClass(uint8_t type, int64_t start, int depth) {
        CheckDepth(depth, start);
        int32_t id;
        std::shared_ptr<const ClassLayout> layout;
        if (type == kClassWithId) {
            id = m_in.I32("a class record");
            const int32_t layoutId = m_in.I32("a class record");
            // Only records that describe their own members enter m_layouts, so the id named here
            // must belong to one of those and not to an object that itself borrowed a layout.
            auto found = m_layouts.find(layoutId);
            if (found == m_layouts.end()) {
                throw NrbfError(NrbfErrorKind::MissingReference,
                                "class record reuses the layout of object " + std::to_string(layoutId) +
                                    ", which was not read before",
                                start);
            }
            layout = found->second;
        } else {
            auto built = std::make_shared<ClassLayout>();
            id = ReadClassInfo(*built);
            built->typed = type == kSystemClassWithMembersAndTypes || type == kClassWithMembersAndTypes;
            if (built->typed) ReadMemberTypes(*built);
            if (type == kClassWithMembers || type == kClassWithMembersAndTypes) {
                const int32_t libraryId = m_in.I32("a class record");
                auto library = m_libraries.find(libraryId);
                if (library == m_libraries.end()) {
                    throw NrbfError(NrbfErrorKind::MissingReference,
                                    "class " + built->name + " names library " + std::to_string(libraryId) +
                                        ", which was not read before",
                                    start);
                }
                built->library = library->second;
            }
            layout = built;
        }
        // An early check, before any member is read. Register checks again at the end, because the
        // object is not in m_objects while its members are being read.
        CheckObjectId(id, start);

        // Records nested in the members may already reuse this layout.
        if (type != kClassWithId) m_layouts[id] = layout;

        RawObject object;
        object.kind = RawObject::Kind::Class;
        object.offset = start;
        object.layout = layout;
        object.slots.reserve(layout->memberNames.size());
        for (size_t i = 0; i < layout->memberNames.size(); ++i) {
            // A primitive with a declared type has no record type byte in front of it. Reading it
            // as a record, or the reverse, would throw off every later byte.
            if (layout->typed && layout->memberTypes[i].binaryType == kPrimitiveType) {
                object.slots.emplace_back(ReadPrimitive(layout->memberTypes[i].primitive));
            } else {
                ValueRecord value = ReadValueRecord(depth, false);
                object.slots.push_back(std::move(value.slot));
            }
        }
        Register(id, std::move(object), start);
        return id;
    }

    // Reads the part shared by the class records that describe themselves: id, name and member
    // names. The count is checked against the bytes left before anything is reserved for it.
    int32_t ReadClassInfo(ClassLayout& layout) {
        const int64_t start = m_in.Offset();
        const int32_t id = m_in.I32("a class record");
        layout.name = m_in.LengthPrefixedString("a class name");
        const int32_t count = m_in.I32("a class record");
        if (count < 0) throw NrbfError(NrbfErrorKind::Malformed, "negative member count", start);
        // Every member name takes at least its length byte.
        if (static_cast<size_t>(count) > m_in.Left()) {
            throw NrbfError(NrbfErrorKind::TooLarge,
                            "class " + layout.name + " claims " + std::to_string(count) +
                                " members, more than the bytes left",
                            start);
        }
        layout.memberNames.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) layout.memberNames.push_back(m_in.LengthPrefixedString("a member name"));
        return id;
    }

    void ReadMemberTypes(ClassLayout& layout) {
        const size_t count = layout.memberNames.size();
        // One type byte per member is the least that must follow, so this fails before the vector
        // is resized.
        m_in.Need(count, "the member types");
        layout.memberTypes.resize(count);
        for (MemberType& member : layout.memberTypes) member.binaryType = ReadBinaryType();
        // Needs its own loop: the stream holds the type bytes of all members first, and then the
        // extra details in the same order.
        for (MemberType& member : layout.memberTypes) ReadAdditionalTypeInfo(member);
    }

    uint8_t ReadBinaryType() {
        const int64_t start = m_in.Offset();
        const uint8_t type = m_in.U8("a member type");
        if (type > kPrimitiveArrayType) {
            throw NrbfError(NrbfErrorKind::Malformed, "unknown member type " + Hex(type), start);
        }
        return type;
    }

    // The class names and library id are not used, but they must still be consumed to keep the
    // cursor in step. Object, string, object array and string array types have no extra bytes.
    void ReadAdditionalTypeInfo(MemberType& member) {
        switch (member.binaryType) {
            case kPrimitiveType:
            case kPrimitiveArrayType: member.primitive = ReadPrimitiveType(); break;
            case kSystemClassType: m_in.LengthPrefixedString("a class name"); break;
            case kClassType:
                m_in.LengthPrefixedString("a class name");
                m_in.I32("a class type");  // library id: the object's own record names its library
                break;
            default: break;
        }
    }

    uint8_t ReadPrimitiveType() {
        const int64_t start = m_in.Offset();
        const uint8_t type = m_in.U8("a primitive type");
        if (!IsValuePrimitive(type)) {
            throw NrbfError(NrbfErrorKind::Malformed, "primitive type " + Hex(type) + " is not a value type", start);
        }
        return type;
    }

    // Reads a bare value of the given type. Callers pass types already checked by
    // ReadPrimitiveType, so the throw at the end catches only a type missing from the switch. A
    // new primitive needs a case here, a place in IsValuePrimitive and its least size in
    // MinPrimitiveBytes.
    NrbfValue ReadPrimitive(uint8_t type) {
        const int64_t start = m_in.Offset();
        switch (type) {
            // Any byte other than 0 counts as true.
            case kBoolean: return NrbfValue(NrbfValue::Storage(m_in.U8("a Boolean") != 0));
            case kByte: return NrbfValue(NrbfValue::Storage(m_in.U8("a Byte")));
            case kSByte: return NrbfValue(NrbfValue::Storage(static_cast<int8_t>(m_in.U8("an SByte"))));
            case kChar: return NrbfValue(NrbfValue::Storage(m_in.Utf8Char()));
            case kDecimal: {
                std::string text = m_in.LengthPrefixedString("a Decimal");
                if (!IsDecimalText(text)) throw NrbfError(NrbfErrorKind::Malformed, "Decimal is not a number", start);
                return NrbfValue(NrbfValue::Storage(NrbfDecimal{std::move(text)}));
            }
            case kDouble:
                return NrbfValue(NrbfValue::Storage(std::bit_cast<double>(m_in.UnsignedLE(8, "a Double"))));
            case kSingle:
                return NrbfValue(NrbfValue::Storage(
                    std::bit_cast<float>(static_cast<uint32_t>(m_in.UnsignedLE(4, "a Single")))));
            case kInt16:
                return NrbfValue(NrbfValue::Storage(static_cast<int16_t>(m_in.UnsignedLE(2, "an Int16"))));
            case kInt32: return NrbfValue(NrbfValue::Storage(m_in.I32("an Int32")));
            case kInt64:
                return NrbfValue(NrbfValue::Storage(static_cast<int64_t>(m_in.UnsignedLE(8, "an Int64"))));
            case kUInt16:
                return NrbfValue(NrbfValue::Storage(static_cast<uint16_t>(m_in.UnsignedLE(2, "a UInt16"))));
            case kUInt32:
                return NrbfValue(NrbfValue::Storage(static_cast<uint32_t>(m_in.UnsignedLE(4, "a UInt32"))));
            case kUInt64: return NrbfValue(NrbfValue::Storage(m_in.UnsignedLE(8, "a UInt64")));
            case kTimeSpan:
                return NrbfValue(
                    NrbfValue::Storage(NrbfTimeSpan{static_cast<int64_t>(m_in.UnsignedLE(8, "a TimeSpan"))}));
            case kDateTime: {
                const uint64_t raw = m_in.UnsignedLE(8, "a DateTime");
                // For example raw 0x4000000000000064 gives ticks 100 and kind 1.
                return NrbfValue(NrbfValue::Storage(
                    NrbfDateTime{static_cast<int64_t>(raw & kDateTimeTicksMask), static_cast<uint8_t>(raw >> 62)}));
            }
            default: break;
        }
        throw NrbfError(NrbfErrorKind::Malformed, "primitive type " + Hex(type) + " is not a value type", start);
    }

    // One record standing for a member or an array item.
    ValueRecord ReadValueRecord(int depth, bool inArray) {
        for (;;) {
            const int64_t start = m_in.Offset();
            const uint8_t type = m_in.U8("a member value");
            switch (type) {
                // The continue restarts the for loop, not the switch, so the next record is read
                // in place of this one. Several libraries in a row are accepted.
                case kBinaryLibrary: ReadLibrary(start); continue;  // a library may precede its first object
                case kObjectNull: return {NrbfValue(), 0};
                case kMemberReference: return {Refer(m_in.I32("a reference"), start), 0};
                // Nested strings, classes and arrays are registered under their own ids and leave
                // only a reference here, so other members can name the same object later.
                case kBinaryObjectString: return {Refer(ReadStringObject(start), start), 0};
                // Without a declared type, the value brings its own type byte ahead of its bytes.
                case kMemberPrimitiveTyped: return {ReadPrimitive(ReadPrimitiveType()), 0};
                case kClassWithId:
                case kSystemClassWithMembers:
                case kClassWithMembers:
                case kSystemClassWithMembersAndTypes:
                // Only classes and arrays add a level, since they are the ones that recurse. An
                // object inside a top-level array is read at depth 1.
                case kClassWithMembersAndTypes: return {Refer(ReadClass(type, start, depth + 1), start), 0};
                case kBinaryArray:
                case kArraySinglePrimitive:
                case kArraySingleObject:
                case kArraySingleString: return {Refer(ReadArray(type, start, depth + 1), start), 0};
                case kObjectNullMultiple256:
                case kObjectNullMultiple: {
                    if (!inArray) {
                        throw NrbfError(NrbfErrorKind::Malformed, "run of nulls outside an array", start);
                    }
                    const uint32_t count = type == kObjectNullMultiple256
                                               ? m_in.U8("a run of nulls")
                                               : static_cast<uint32_t>(m_in.I32("a run of nulls"));
                    // A negative count becomes a huge unsigned one, for example -1 turns into
                    // 4294967295, so the upper bound refuses it too.
                    if (count == 0 || count > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
                        throw NrbfError(NrbfErrorKind::Malformed, "run of nulls of bad length", start);
                    }
                    return {NrbfValue(), count};
                }
                case kMessageEnd:
                    throw NrbfError(NrbfErrorKind::Malformed, "end record where a value was expected", start);
                case kHeader: throw NrbfError(NrbfErrorKind::Malformed, "header inside an object", start);
                default: ThrowUnknownRecord(type, start);
            }
        }
    }

    int32_t ReadStringObject(int64_t start) {
        const int32_t id = m_in.I32("a string record");
        CheckObjectId(id, start);
        RawObject object;
        object.kind = RawObject::Kind::String;
        object.offset = start;
        object.text = std::make_shared<const std::string>(m_in.LengthPrefixedString("a string"));
        Register(id, std::move(object), start);
        return id;
    }

    // Reads the shape, the item type and then the items into one flat list, and returns the
    // array's id. The count is checked before memory is reserved for the items.
    int32_t ReadArray(uint8_t type, int64_t start, int depth) {
        CheckDepth(depth, start);
        RawObject object;
        object.kind = RawObject::Kind::Array;
        object.offset = start;
        const int32_t id = m_in.I32("an array record");
        CheckObjectId(id, start);
        MemberType itemType;
        if (type == kBinaryArray) {
            ReadBinaryArrayShape(object, start);
            itemType.binaryType = ReadBinaryType();
            ReadAdditionalTypeInfo(itemType);
        } else {
            const int32_t length = m_in.I32("an array record");
            if (length < 0) throw NrbfError(NrbfErrorKind::Malformed, "negative array length", start);
            object.lengths = {length};
            object.lowerBounds = {0};
            if (type == kArraySinglePrimitive) {
                // The item type is known only from this byte; the items then follow as bare
                // values.
                itemType.binaryType = kPrimitiveType;
                itemType.primitive = ReadPrimitiveType();
            }
        }
        const uint64_t count = ItemCount(object.lengths, start);
        // Must stay ahead of the reserve below, which would otherwise trust a count taken straight
        // from the stream.
        ReserveItems(count, itemType, start);
        object.slots.reserve(count);
        if (itemType.binaryType == kPrimitiveType) {
            for (uint64_t i = 0; i < count; ++i) object.slots.emplace_back(ReadPrimitive(itemType.primitive));
        } else {
            // Counts slots rather than records, since one record can fill several. For an array of
            // 5, an object, a run of 3 nulls and a string make three records and five slots.
            while (object.slots.size() < count) {
                const int64_t itemStart = m_in.Offset();
                ValueRecord item = ReadValueRecord(depth, true);
                if (item.nullRun == 0) {
                    object.slots.push_back(std::move(item.slot));
                    continue;
                }
                // Subtracting cannot wrap, as the loop runs only while slots are missing. With one
                // slot left, a run of 2 is refused.
                if (item.nullRun > count - object.slots.size()) {
                    throw NrbfError(NrbfErrorKind::Malformed, "run of nulls runs past the end of its array",
                                    itemStart);
                }
                object.slots.insert(object.slots.end(), item.nullRun, Slot(NrbfValue()));
            }
        }
        Register(id, std::move(object), start);
        return id;
    }

    // Fills lengths and lowerBounds with one entry per dimension. The field order is fixed: shape,
    // rank, all lengths, then all bounds for the offset shapes. The item type follows and is read
    // by the caller.
    void ReadBinaryArrayShape(RawObject& object, int64_t start) {
        const uint8_t shape = m_in.U8("an array record");
        if (shape > kRectangularOffset) {
            throw NrbfError(NrbfErrorKind::Malformed, "unknown array shape " + Hex(shape), start);
        }
        const int32_t rank = m_in.I32("an array record");
        // Jagged arrays count as one dimension because their items are arrays with records of
        // their own. A rectangular shape may have any rank from 1 to kMaxRank.
        const bool singleRank = shape == kSingle1D || shape == kJagged || shape == kSingleOffset ||
                                shape == kJaggedOffset;
        if (rank < 1 || rank > kMaxRank || (singleRank && rank != 1)) {
            throw NrbfError(NrbfErrorKind::Malformed, "array rank " + std::to_string(rank) + " does not fit its shape",
                            start);
        }
        for (int32_t i = 0; i < rank; ++i) {
            const int32_t length = m_in.I32("an array length");
            if (length < 0) throw NrbfError(NrbfErrorKind::Malformed, "negative array length", start);
            object.lengths.push_back(length);
        }
        const bool offsets = shape == kSingleOffset || shape == kJaggedOffset || shape == kRectangularOffset;
        // Bounds may be negative and are passed on as read; shapes without offsets get 0 so that
        // both lists keep the same size.
        for (int32_t i = 0; i < rank; ++i) object.lowerBounds.push_back(offsets ? m_in.I32("an array bound") : 0);
    }

    // Multiplies the dimensions, so lengths 3 and 4 give 12. The limit is tested after every
    // factor to stop the product early. Lengths must already be known not to be negative, as the
    // cast would make them huge.
    uint64_t ItemCount(const std::vector<int32_t>& lengths, int64_t start) const {
        uint64_t count = 1;
        for (int32_t length : lengths) {
            count *= static_cast<uint64_t>(length);
            if (count > m_limits.maxArrayItems) ThrowTooManyItems(start);
        }
        return count;
    }

    // Bounds the items by the bytes that could hold them and by the stream's item budget.
    void ReserveItems(uint64_t count, const MemberType& itemType, int64_t start) {
        const uint64_t left = m_in.Left();
        // For example 100 Int32 items need 400 bytes; with 399 left, 399 / 4 is 99 and the array
        // is refused. Other items may be null runs, so they are allowed kMaxItemsPerByte per byte
        // instead.
        const bool fits = itemType.binaryType == kPrimitiveType
                              ? count <= left / MinPrimitiveBytes(itemType.primitive)
                              : count <= left * kMaxItemsPerByte;
        if (!fits) {
            throw NrbfError(NrbfErrorKind::TooLarge,
                            "array of " + std::to_string(count) + " items is longer than the bytes left", start);
        }
        // The budget covers all arrays of the stream together. m_arrayItems never passes the
        // limit, so the subtraction cannot wrap: with a limit of 1000 and 900 used, 100 more items
        // fit and 101 do not.
        if (count > m_limits.maxArrayItems - m_arrayItems) ThrowTooManyItems(start);
        m_arrayItems += count;
    }

    [[noreturn]] void ThrowTooManyItems(int64_t start) const {
        throw NrbfError(NrbfErrorKind::TooLarge,
                        "arrays hold more than " + std::to_string(m_limits.maxArrayItems) + " items", start);
    }

    // ---- ids ----------------------------------------------------------------------------------

    void CheckDepth(int depth, int64_t start) const {
        if (depth > m_limits.maxDepth) {
            throw NrbfError(NrbfErrorKind::TooDeep,
                            "records nest deeper than " + std::to_string(m_limits.maxDepth) + " levels", start);
        }
    }

    // Negative ids are accepted; only 0 and ids already registered are refused.
    void CheckObjectId(int32_t id, int64_t start) const {
        if (id == 0) throw NrbfError(NrbfErrorKind::Malformed, "object id 0", start);
        if (m_objects.contains(id)) {
            throw NrbfError(NrbfErrorKind::DuplicateId, "object id " + std::to_string(id) + " appears twice", start);
        }
    }

    void Register(int32_t id, RawObject object, int64_t start) {
        // A record nested inside this one may have taken the id meanwhile.
        if (!m_objects.emplace(id, std::move(object)).second) {
            throw NrbfError(NrbfErrorKind::DuplicateId, "object id " + std::to_string(id) + " appears twice", start);
        }
    }

    // Every reference must be made through here, because CheckReferences sees only what is listed
    // in m_references.
    Slot Refer(int32_t id, int64_t start) {
        m_references.push_back({id, start});
        return Reference{id, start};
    }

    // Covers references from objects the root never reaches as well, so a dangling id fails the
    // read even where the tree would not need it.
    void CheckReferences() const {
        for (const Reference& reference : m_references) {
            if (!m_objects.contains(reference.id)) ThrowMissing(reference.id, reference.offset);
        }
        if (!m_objects.contains(m_rootId)) ThrowMissing(m_rootId, 0);
    }

    [[noreturn]] static void ThrowMissing(int32_t id, int64_t offset) {
        throw NrbfError(NrbfErrorKind::MissingReference, "object " + std::to_string(id) + " never appears", offset);
    }

    // ---- second pass: the tree ---------------------------------------------------------------

    NrbfValue Resolve(const Slot& slot, int depth) {
        if (const auto* value = std::get_if<NrbfValue>(&slot)) return *value;
        const Reference& reference = std::get<Reference>(slot);
        return ResolveId(reference.id, reference.offset, depth);
    }

    // Builds the value for an id once and remembers it, so an object named from several places is
    // not built again. The caller must have run CheckReferences.
    NrbfValue ResolveId(int32_t id, int64_t offset, int depth) {
        if (auto done = m_resolved.find(id); done != m_resolved.end()) return done->second;
        // Ids stay in m_resolving while their members are being built. If 1 refers to 2 and 2 back
        // to 1, the second visit to 1 finds it there and throws instead of recursing without end.
        if (m_resolving.contains(id)) {
            throw NrbfError(NrbfErrorKind::Cycle, "object " + std::to_string(id) + " refers back to itself", offset);
        }
        // Needed besides CheckDepth, because objects lying side by side in the stream can still
        // form a long chain through references. With a limit of 2, a chain 1, 2, 3, 4 fails at 4,
        // which is depth 3.
        if (depth > m_limits.maxDepth) {
            throw NrbfError(NrbfErrorKind::TooDeep,
                            "references chain deeper than " + std::to_string(m_limits.maxDepth) + " levels", offset);
        }
        m_resolving.insert(id);
        // The reference stays valid through the recursion, since nothing is added to m_objects in
        // this pass.
        const RawObject& raw = m_objects.at(id);
        NrbfValue value;
        switch (raw.kind) {
            case RawObject::Kind::String: value = NrbfValue(NrbfValue::Storage(raw.text)); break;
            case RawObject::Kind::Class: value = NrbfValue(NrbfValue::Storage(BuildObject(raw, depth))); break;
            case RawObject::Kind::Array: value = NrbfValue(NrbfValue::Storage(BuildArray(raw, depth))); break;
        }
        // Leaves the set only once the value is complete; the two sets of ids never overlap for a
        // caller, as the result is stored right after.
        m_resolving.erase(id);
        m_resolved.emplace(id, value);
        return value;
    }

    std::shared_ptr<const NrbfObject> BuildObject(const RawObject& raw, int depth) {
        auto object = std::make_shared<NrbfObject>();
        object->className = raw.layout->name;
        object->library = raw.layout->library;
        object->members.reserve(raw.slots.size());
        for (size_t i = 0; i < raw.slots.size(); ++i) {
            // Pairing by index is sound because ReadClass adds exactly one slot for each member
            // name.
            object->members.push_back(
                {raw.layout->memberNames[i], std::make_shared<const NrbfValue>(Resolve(raw.slots[i], depth + 1))});
        }
        return object;
    }

    std::shared_ptr<const NrbfArray> BuildArray(const RawObject& raw, int depth) {
        auto array = std::make_shared<NrbfArray>();
        array->lengths = raw.lengths;
        array->lowerBounds = raw.lowerBounds;
        array->items.reserve(raw.slots.size());
        // Items stay one flat list in stream order, whatever the rank; lengths and lowerBounds are
        // what a caller needs to find a position in it.
        for (const Slot& slot : raw.slots) array->items.push_back(Resolve(slot, depth + 1));
        return array;
    }

    Cursor m_in;
    // A reference, so the limits passed in must outlive the reader.
    const NrbfLimits& m_limits;
    int32_t m_rootId = 0;
    // Items claimed so far by all arrays, whether or not the root reaches them.
    uint64_t m_arrayItems = 0;
    std::unordered_map<int32_t, std::string> m_libraries;
    std::unordered_map<int32_t, std::shared_ptr<const ClassLayout>> m_layouts;
    std::unordered_map<int32_t, RawObject> m_objects;
    // Every reference met in the first pass, in the order Refer was called.
    std::vector<Reference> m_references;
    std::unordered_map<int32_t, NrbfValue> m_resolved;
    // Ids being built at this moment, that is the path from the root to the current object.
    std::unordered_set<int32_t> m_resolving;
};

}  // namespace

// Turns any standard exception into an NrbfError, so callers have one type to catch. Text is
// copied out of the bytes while reading, so the strings in the result do not point into the
// caller's buffer.
NrbfValue NrbfReader::Read(std::span<const uint8_t> bytes, const NrbfLimits& limits) {
    try {
        StreamReader reader(bytes, limits);
        return reader.ReadStream();
    } catch (const NrbfError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw NrbfError(NrbfErrorKind::TooLarge, "stream needs more memory than is available");
    } catch (const std::exception& error) {
        throw NrbfError(NrbfErrorKind::Malformed, error.what());
    }
}

}  // namespace gv
