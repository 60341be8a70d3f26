/*
 * Carries the place of a content error twice: composed into the text of what(), and as separate
 * parts for code that needs the file, object or field alone.
 */
#pragma once
// A content file that cannot be used. The message names the file, the object path and the field.

#include <stdexcept>
#include <string>

namespace gv {

class LoadError : public std::runtime_error {
public:
    // The base class is initialized first, so Compose reads the strings before the members move
    // them away.
    LoadError(std::string file, std::string objectPath, std::string field, const std::string& message)
        : std::runtime_error(Compose(file, objectPath, field, message)),
          m_file(std::move(file)),
          m_objectPath(std::move(objectPath)),
          m_field(std::move(field)) {}

    const std::string& file() const { return m_file; }
    const std::string& objectPath() const { return m_objectPath; }
    const std::string& field() const { return m_field; }

private:
    static std::string Compose(const std::string& file, const std::string& objectPath, const std::string& field,
                               const std::string& message) {
        // Empty parts are left out: file "a.json" with field "layers" and no object gives "a.json:
        // field 'layers': " and then the message.
        std::string text = file.empty() ? std::string("<memory>") : file;
        if (!objectPath.empty()) text += ": object '" + objectPath + "'";
        if (!field.empty()) text += ": field '" + field + "'";
        return text + ": " + message;
    }

    std::string m_file;
    std::string m_objectPath;
    std::string m_field;
};

}  // namespace gv
