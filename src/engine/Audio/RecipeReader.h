#pragma once
// Strict reading of a sound recipe file: every member must be known and of the right kind, and a
// wrong one is a LoadError naming the file and the member.

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/LoadError.h"

namespace gv {

class RecipeReader {
public:
    RecipeReader(const nlohmann::json& object, std::string file, std::string prefix = {});

    [[noreturn]] void Fail(std::string_view member, const std::string& message) const;

    // Each reads the member if present (keeping the given default otherwise) and checks its range.
    void Number(std::string_view member, float& value, float min, float max);
    void Integer(std::string_view member, int& value, int min, int max);
    void Seed(std::string_view member, uint32_t& value);
    void Flag(std::string_view member, bool& value);
    void Text(std::string_view member, std::string& value);
    void Numbers(std::string_view member, std::vector<float>& values, float min, float max);
    const nlohmann::json* Object(std::string_view member);

    // After reading: any member not asked for is refused.
    void RefuseUnknown() const;

    const std::string& file() const { return m_file; }
    std::string Path(std::string_view member) const { return m_prefix + std::string(member); }

private:
    const nlohmann::json* Find(std::string_view member);

    const nlohmann::json& m_object;
    std::string m_file;
    std::string m_prefix;
    std::set<std::string, std::less<>> m_known;
};

}  // namespace gv
