#pragma once
// The save file's format: one compact JSON object, UTF-8 without a byte-order mark, members in the
// order of the records. Reading fills a copy of the progress template: a member present in the file
// replaces the template's value wholesale (a list is not merged, a nested object is built anew from
// the file), an absent member keeps the template's value, "controls_scale" missing from a settings
// object becomes 4, and members this format does not know are ignored.

#include <stdexcept>
#include <string>

#include "game/GVData/GData.h"

namespace GVData {

class GDataFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GDataFormat {
public:
    static std::string Write(const GData& data);
    // Throws GDataFormatError for text that is not JSON or holds a known member of the wrong type.
    static GData Read(const std::string& text, const GData& progressTemplate);
};

}  // namespace GVData
