/*
 * Reads typed members out of one JSON object and throws a LoadError at the first that does not
 * fit. The readers all go through Find, which notes each name asked for; RefuseUnknown then
 * compares the object's keys with those names, so it belongs after the last read.
 */
#include "engine/Audio/RecipeReader.h"

#include <cmath>

namespace gv {

// The object is held by reference and must outlive the reader. The prefix is put in front of
// member names in errors.
RecipeReader::RecipeReader(const nlohmann::json& object, std::string file, std::string prefix)
    : m_object(object), m_file(std::move(file)), m_prefix(std::move(prefix)) {
    if (!m_object.is_object()) throw LoadError(m_file, "", m_prefix, "expected an object");
}

void RecipeReader::Fail(std::string_view member, const std::string& message) const {
    throw LoadError(m_file, "", Path(member), message);
}

const nlohmann::json* RecipeReader::Find(std::string_view member) {
    // Noted even when the member is absent, since asking for it is what makes it known.
    m_known.emplace(member);
    auto it = m_object.find(std::string(member));
    return it == m_object.end() ? nullptr : &*it;
}

void RecipeReader::Number(std::string_view member, float& value, float min, float max) {
    const nlohmann::json* j = Find(member);
    if (!j) return;
    if (!j->is_number()) Fail(member, "expected a number");
    double v = j->get<double>();
    // Checked as a double, before narrowing to float can round the value.
    if (!std::isfinite(v) || v < min || v > max) {
        Fail(member, "expected a number from " + std::to_string(min) + " to " + std::to_string(max));
    }
    value = static_cast<float>(v);
}

void RecipeReader::Integer(std::string_view member, int& value, int min, int max) {
    const nlohmann::json* j = Find(member);
    if (!j) return;
    // A number written with a fraction, such as 4.0, is refused too.
    if (!j->is_number_integer()) Fail(member, "expected an integer");
    int64_t v = j->get<int64_t>();
    if (v < min || v > max) {
        Fail(member, "expected an integer from " + std::to_string(min) + " to " + std::to_string(max));
    }
    value = static_cast<int>(v);
}

void RecipeReader::Seed(std::string_view member, uint32_t& value) {
    const nlohmann::json* j = Find(member);
    if (!j) return;
    // The type test comes first, so negative numbers are refused before the value is read as
    // unsigned.
    if (!j->is_number_unsigned() || j->get<uint64_t>() > 0xFFFFFFFFull) Fail(member, "expected a 32-bit seed");
    value = static_cast<uint32_t>(j->get<uint64_t>());
}

void RecipeReader::Flag(std::string_view member, bool& value) {
    const nlohmann::json* j = Find(member);
    if (!j) return;
    if (!j->is_boolean()) Fail(member, "expected true or false");
    value = j->get<bool>();
}

void RecipeReader::Text(std::string_view member, std::string& value) {
    const nlohmann::json* j = Find(member);
    if (!j) return;
    if (!j->is_string()) Fail(member, "expected a text");
    value = j->get<std::string>();
}

void RecipeReader::Numbers(std::string_view member, std::vector<float>& values, float min, float max) {
    const nlohmann::json* j = Find(member);
    if (!j) return;
    if (!j->is_array()) Fail(member, "expected a list of numbers");
    // Collected apart, so the caller's list is replaced as a whole and stays as it was if an item
    // fails. An empty array gives an empty list.
    std::vector<float> read;
    for (const auto& item : *j) {
        if (!item.is_number()) Fail(member, "expected a list of numbers");
        double v = item.get<double>();
        if (!std::isfinite(v) || v < min || v > max) {
            Fail(member, "expected numbers from " + std::to_string(min) + " to " + std::to_string(max));
        }
        read.push_back(static_cast<float>(v));
    }
    values = std::move(read);
}

// Returns null for an absent member, while an explicit JSON null is refused. The pointer leads
// into the object being read.
const nlohmann::json* RecipeReader::Object(std::string_view member) {
    const nlohmann::json* j = Find(member);
    if (j && !j->is_object()) Fail(member, "expected an object");
    return j;
}

void RecipeReader::RefuseUnknown() const {
    // Looks at this object's own keys only; a nested object needs a reader of its own.
    for (const auto& [key, value] : m_object.items()) {
        if (!m_known.contains(key)) Fail(key, "unknown member");
    }
}

}  // namespace gv
