#pragma once
// The value tree read from a binary save stream: nulls, primitive values, strings, class objects
// (class name, library, members by name in stream order) and arrays. Objects, arrays and strings
// are shared, so an object that the stream references twice is one node reached twice; the tree
// never holds a cycle (the reader refuses those).
//
// Accessors that expect a shape (AsInt32, AsObject, Member, ...) throw NrbfError with kind
// WrongShape when the value is something else, so mapping code can be written as straight reads.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Platform/NrbfError.h"

namespace gv {

// A character stored as its Unicode code point.
struct NrbfChar {
    char32_t codePoint = 0;
    bool operator==(const NrbfChar&) const = default;
};
// A decimal kept as the text the stream carries ("12.50"); nothing here does decimal arithmetic.
struct NrbfDecimal {
    std::string text;
    bool operator==(const NrbfDecimal&) const = default;
};
// 100-nanosecond ticks.
struct NrbfTimeSpan {
    int64_t ticks = 0;
    bool operator==(const NrbfTimeSpan&) const = default;
};
// Ticks since 0001-01-01 and the kind bits (0 unspecified, 1 UTC, 2 local).
struct NrbfDateTime {
    int64_t ticks = 0;
    uint8_t kind = 0;
    bool operator==(const NrbfDateTime&) const = default;
};

class NrbfValue;
struct NrbfObject;
struct NrbfArray;

struct NrbfMember {
    std::string name;
    std::shared_ptr<const NrbfValue> value;  // never null; a null member is a null NrbfValue
};

class NrbfValue {
public:
    using Storage = std::variant<std::monostate, bool, uint8_t, int8_t, NrbfChar, NrbfDecimal, double, int16_t,
                                 int32_t, int64_t, float, NrbfTimeSpan, NrbfDateTime, uint16_t, uint32_t,
                                 uint64_t, std::shared_ptr<const std::string>, std::shared_ptr<const NrbfObject>,
                                 std::shared_ptr<const NrbfArray>>;

    NrbfValue() = default;  // null
    explicit NrbfValue(Storage storage) : m_storage(std::move(storage)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_storage); }
    bool IsString() const { return std::holds_alternative<std::shared_ptr<const std::string>>(m_storage); }
    bool IsObject() const { return std::holds_alternative<std::shared_ptr<const NrbfObject>>(m_storage); }
    bool IsArray() const { return std::holds_alternative<std::shared_ptr<const NrbfArray>>(m_storage); }
    bool IsPrimitive() const { return !IsNull() && !IsString() && !IsObject() && !IsArray(); }

    // The exact primitive type, or none.
    template <class T>
    const T* TryGet() const {
        return std::get_if<T>(&m_storage);
    }

    bool AsBool() const { return Expect<bool>("Boolean"); }
    int32_t AsInt32() const { return Expect<int32_t>("Int32"); }
    int64_t AsInt64() const { return Expect<int64_t>("Int64"); }
    double AsDouble() const { return Expect<double>("Double"); }
    float AsSingle() const { return Expect<float>("Single"); }
    // References into the tree: a temporary value would leave them dangling, so those are refused.
    const std::string& AsString() const&;
    const NrbfObject& AsObject() const&;
    const NrbfArray& AsArray() const&;
    const std::string& AsString() const&& = delete;
    const NrbfObject& AsObject() const&& = delete;
    const NrbfArray& AsArray() const&& = delete;
    // The shared node, for callers that keep a part of the tree.
    std::shared_ptr<const NrbfObject> ObjectPtr() const;

    // What the value is, for messages: "null", "Int32", "string", "object Data", "array".
    std::string Describe() const;
    const Storage& storage() const { return m_storage; }

private:
    template <class T>
    T Expect(const char* typeName) const {
        if (const T* value = TryGet<T>()) return *value;
        ThrowWrongShape(typeName);
    }
    [[noreturn]] void ThrowWrongShape(std::string_view expected) const;

    Storage m_storage;
};

struct NrbfObject {
    std::string className;  // as written, e.g. "Data" or "System.Collections.Generic.List`1[[...]]"
    std::string library;    // the library's name; empty for system classes
    std::vector<NrbfMember> members;

    // The member of that name, or none. Names are compared byte for byte (UTF-8).
    const NrbfValue* Find(std::string_view name) const;
    // The member of that name; throws WrongShape naming the class when it is missing.
    const NrbfValue& Member(std::string_view name) const;
};

struct NrbfArray {
    std::vector<int32_t> lengths;      // one per dimension; a single-dimension array has one
    std::vector<int32_t> lowerBounds;  // one per dimension, zeros unless the stream gave others
    std::vector<NrbfValue> items;      // all items, the last dimension varying fastest
};

// A List<T> as the stream stores it: a system class with "_items" (the whole backing array, whose
// length is the capacity) and "_size" (how many of those items belong to the list). These answer
// only the first _size items; none when the list value itself is null. Anything else throws
// WrongShape.
std::optional<std::vector<NrbfValue>> NrbfListItems(const NrbfValue& list);
std::optional<std::vector<int32_t>> NrbfInt32List(const NrbfValue& list);
// Items of a list of class objects; each must be an object of the named class (or null, which is
// handed to the reader as none).
template <class T>
std::optional<std::vector<T>> NrbfClassList(const NrbfValue& list, std::string_view className,
                                            const std::function<T(const NrbfObject*)>& read);

// ---- implementation of the template -------------------------------------------------------

void NrbfExpectClass(const NrbfValue& item, std::string_view className);

template <class T>
std::optional<std::vector<T>> NrbfClassList(const NrbfValue& list, std::string_view className,
                                            const std::function<T(const NrbfObject*)>& read) {
    std::optional<std::vector<NrbfValue>> items = NrbfListItems(list);
    if (!items) return std::nullopt;
    std::vector<T> out;
    out.reserve(items->size());
    for (const NrbfValue& item : *items) {
        if (item.IsNull()) {
            out.push_back(read(nullptr));
            continue;
        }
        NrbfExpectClass(item, className);
        out.push_back(read(&item.AsObject()));
    }
    return out;
}

}  // namespace gv
