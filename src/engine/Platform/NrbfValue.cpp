/*
 * Reads nodes of the value tree and refuses those of an unexpected shape. The accessors test which
 * alternative the variant holds, then hand out its content or throw WrongShape with the text of
 * Describe in the message. The list helpers build on them: NrbfListItems validates a list object
 * and copies its used slots, NrbfInt32List converts those one by one, and the NrbfClassList
 * template checks its non-null items with NrbfExpectClass. No function here changes a node.
 */
#include "engine/Platform/NrbfValue.h"

namespace gv {

namespace {

// The class name of every List<T>: the generic name, then the element type in brackets.
constexpr std::string_view kListClassPrefix = "System.Collections.Generic.List`1";

[[noreturn]] void Wrong(const std::string& message) { throw NrbfError(NrbfErrorKind::WrongShape, message); }

}  // namespace

const std::string& NrbfValue::AsString() const& {
    // The first * reaches the shared pointer inside the variant, the second the string, so a held
    // pointer must not be null.
    if (const auto* text = TryGet<std::shared_ptr<const std::string>>()) return **text;
    ThrowWrongShape("string");
}

const NrbfObject& NrbfValue::AsObject() const& {
    if (const auto* object = TryGet<std::shared_ptr<const NrbfObject>>()) return **object;
    ThrowWrongShape("object");
}

const NrbfArray& NrbfValue::AsArray() const& {
    if (const auto* array = TryGet<std::shared_ptr<const NrbfArray>>()) return **array;
    ThrowWrongShape("array");
}

// Returns another owner of the node rather than a reference, so it also works on a temporary value
// and the object can outlive the rest of the tree.
std::shared_ptr<const NrbfObject> NrbfValue::ObjectPtr() const {
    if (const auto* object = TryGet<std::shared_ptr<const NrbfObject>>()) return *object;
    ThrowWrongShape("object");
}

std::string NrbfValue::Describe() const {
    // std::visit needs a match for every alternative of Storage, so a type added there needs an
    // overload here. Exact matches win over conversions: a uint8_t gives "Byte", not "Int32".
    struct Namer {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool) const { return "Boolean"; }
        std::string operator()(uint8_t) const { return "Byte"; }
        std::string operator()(int8_t) const { return "SByte"; }
        std::string operator()(const NrbfChar&) const { return "Char"; }
        std::string operator()(const NrbfDecimal&) const { return "Decimal"; }
        std::string operator()(double) const { return "Double"; }
        std::string operator()(int16_t) const { return "Int16"; }
        std::string operator()(int32_t) const { return "Int32"; }
        std::string operator()(int64_t) const { return "Int64"; }
        std::string operator()(float) const { return "Single"; }
        std::string operator()(const NrbfTimeSpan&) const { return "TimeSpan"; }
        std::string operator()(const NrbfDateTime&) const { return "DateTime"; }
        std::string operator()(uint16_t) const { return "UInt16"; }
        std::string operator()(uint32_t) const { return "UInt32"; }
        std::string operator()(uint64_t) const { return "UInt64"; }
        std::string operator()(const std::shared_ptr<const std::string>&) const { return "string"; }
        std::string operator()(const std::shared_ptr<const NrbfObject>& object) const {
            return "object " + object->className;
        }
        std::string operator()(const std::shared_ptr<const NrbfArray>&) const { return "array"; }
    };
    return std::visit(Namer{}, m_storage);
}

void NrbfValue::ThrowWrongShape(std::string_view expected) const {
    Wrong("expected " + std::string(expected) + ", found " + Describe());
}

const NrbfValue* NrbfObject::Find(std::string_view name) const {
    // The first match wins if a name occurs twice. A member holding null still gives a pointer, so
    // nullptr means that the name is absent.
    for (const NrbfMember& member : members) {
        if (member.name == name) return member.value.get();
    }
    return nullptr;
}

const NrbfValue& NrbfObject::Member(std::string_view name) const {
    if (const NrbfValue* value = Find(name)) return *value;
    Wrong("class " + className + " has no member " + std::string(name));
}

std::optional<std::vector<NrbfValue>> NrbfListItems(const NrbfValue& list) {
    if (list.IsNull()) return std::nullopt;
    const NrbfObject& object = list.AsObject();
    // Compares only the start, since the element type follows it in the name; a shorter name
    // simply compares unequal.
    if (object.className.compare(0, kListClassPrefix.size(), kListClassPrefix) != 0) {
        Wrong("expected a list, found class " + object.className);
    }
    const int32_t size = object.Member("_size").AsInt32();
    const NrbfValue& itemsValue = object.Member("_items");
    // A null item array is accepted only with size 0 and gives an empty vector, distinct from the
    // nullopt of a null list.
    if (itemsValue.IsNull()) {
        if (size != 0) Wrong("list of " + std::to_string(size) + " items has no item array");
        return std::vector<NrbfValue>{};
    }
    const NrbfArray& items = itemsValue.AsArray();
    if (items.lengths.size() != 1) Wrong("list items are not a single-dimension array");
    // With 4 slots, a size of 3 passes and the last slot is left out of the copy below, while 5 or
    // -1 throws.
    if (size < 0 || static_cast<size_t>(size) > items.items.size()) {
        Wrong("list size " + std::to_string(size) + " does not fit its " + std::to_string(items.items.size()) +
              " slots");
    }
    return std::vector<NrbfValue>(items.items.begin(), items.items.begin() + size);
}

std::optional<std::vector<int32_t>> NrbfInt32List(const NrbfValue& list) {
    std::optional<std::vector<NrbfValue>> items = NrbfListItems(list);
    if (!items) return std::nullopt;
    std::vector<int32_t> out;
    out.reserve(items->size());
    // A null item or one of another integer width throws, so no partial list comes back.
    for (const NrbfValue& item : *items) out.push_back(item.AsInt32());
    return out;
}

void NrbfExpectClass(const NrbfValue& item, std::string_view className) {
    const NrbfObject& object = item.AsObject();
    // The whole name must match, unlike the prefix test for lists.
    if (object.className != className) {
        Wrong("expected an object of class " + std::string(className) + ", found " + object.className);
    }
}

}  // namespace gv
