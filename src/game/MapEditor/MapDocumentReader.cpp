/*
 * Parses the text of a map file straight into MapData in one forward pass, without building a JSON
 * tree. Read starts at the first byte; ReadMap and the record readers under it call ReadObject and
 * ReadArray, which handle the punctuation and hand each name or index to a callback that must
 * consume exactly one value. They share the position m_at and the path m_path, which names the
 * field in an error. Unknown members go through SkipValue, which still checks their syntax. A
 * fault throws Failure, and Read turns it into an error text and no map.
 */
#include "game/MapEditor/MapDocumentReader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/Tilemap/TileData.h"

namespace {

// Held in 64 bits so that ReadInteger can negate the lower bound: 2147483648 does not fit an
// int32_t.
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kUint32Max = std::numeric_limits<uint32_t>::max();

// The empty cell's word as a map file writes it inside a list.
constexpr std::string_view kEmptyWordWithComma = "4294967295,";
// The text above is matched without being parsed, so a change of the empty word must break the
// build here and not the reading of maps.
static_assert(gv::TileData::kEmptyWord == 4294967295u);
// Digits of the largest tile word.
constexpr size_t kLongestWordDigits = 10;

// Integers up to this many characters always fit a double's range.
constexpr size_t kLongestExactDigits = 19;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a run of digits ending before `at` is a whole integer (no more digits, no fraction, no exponent).
bool EndsNumber(std::string_view text, size_t at) {
    return at == text.size() || (!IsDigit(text[at]) && text[at] != '.' && text[at] != 'e' && text[at] != 'E');
}

// Holds one member name on the message path for as long as its value is read.
class PathPart {
public:
    PathPart(std::vector<std::string>& path, std::string part) : m_path(path) { m_path.push_back(std::move(part)); }
    ~PathPart() { m_path.pop_back(); }
    PathPart(const PathPart&) = delete;
    PathPart& operator=(const PathPart&) = delete;

private:
    std::vector<std::string>& m_path;
};

}  // namespace

// The error is written only on failure. A map that fails halfway is dropped whole, so the caller
// gets a complete map or none.
std::optional<MapData> MapDocumentReader::Read(std::string_view text, std::string& error) {
    MapDocumentReader reader(text);
    try {
        reader.SkipWhitespace();
        if (reader.Peek() != '{') {
            // Still a JSON document? Then it is the wrong kind of value.
            reader.SkipValue(0);
            reader.SkipWhitespace();
            if (reader.m_at != text.size()) reader.Fail("the map is not a JSON document: text after the value");
            throw Failure{"the map is not an object"};
        }
        MapData map;
        reader.ReadMap(map);
        reader.SkipWhitespace();
        if (reader.m_at != text.size()) reader.Fail("the map is not a JSON document: text after the value");
        return map;
    } catch (const Failure& failure) {
        error = failure.message;
        return std::nullopt;
    }
}

// ---- records ---------------------------------------------------------------------------------

void MapDocumentReader::ReadMap(MapData& map) {
    // Names may come in another order than the writer's, and when one is repeated the later value
    // replaces the earlier.
    ReadObject([&](const std::string& name) {
        if (name == "mapName") {
            map.mapName = ReadNull() ? std::string() : ReadString();
        } else if (name == "tilemapGroupData") {
            if (ReadNull()) {
                map.tilemapGroupData.reset();
                return;
            }
            std::vector<TilemapData> layers;
            ReadArray([&](size_t index) {
                PathPart part(m_path, "[" + std::to_string(index) + "]");
                // The layer is added before null is tested, so a null entry becomes a default,
                // empty layer and later layers keep their index.
                TilemapData& layer = layers.emplace_back();
                if (!ReadNull()) ReadLayer(layer);
            });
            map.tilemapGroupData = std::move(layers);
        } else if (name == "logicData") {
            if (ReadNull()) {
                map.logicData.reset();
                return;
            }
            LogicData logic;
            ReadLogic(logic);
            map.logicData = std::move(logic);
        } else {
            // The argument is the number of objects and lists open around the value: 1 here,
            // inside the map object; 3 in a layer, after the map, the list and the layer itself.
            SkipValue(1);
        }
    });
}

void MapDocumentReader::ReadLayer(TilemapData& layer) {
    layer = TilemapData{};
    // The rectangle comes before the words in a saved map: then the list is made the right size at once.
    int boundsRead = 0;
    ReadObject([&](const std::string& name) {
        if (name == "name") {
            layer.name = ReadNull() ? std::string() : ReadString();
        } else if (name == "minX") {
            layer.minX = static_cast<int32_t>(ReadInteger(kInt32Min, kInt32Max));
            ++boundsRead;
        } else if (name == "minY") {
            layer.minY = static_cast<int32_t>(ReadInteger(kInt32Min, kInt32Max));
            ++boundsRead;
        } else if (name == "maxX") {
            layer.maxX = static_cast<int32_t>(ReadInteger(kInt32Min, kInt32Max));
            ++boundsRead;
        } else if (name == "maxY") {
            layer.maxY = static_cast<int32_t>(ReadInteger(kInt32Min, kInt32Max));
            ++boundsRead;
        } else if (name == "tiles") {
            if (ReadNull()) {
                layer.tiles.reset();
                return;
            }
            std::vector<uint32_t> tiles;
            // Only the reservation depends on this: words that come before the rectangle are read
            // just the same, with the vector growing as it goes.
            if (boundsRead >= 4) ReserveWords(tiles, layer);
            ReadTiles(tiles);
            layer.tiles = std::move(tiles);
        } else {
            SkipValue(3);
        }
    });
}

void MapDocumentReader::ReserveWords(std::vector<uint32_t>& tiles, const TilemapData& layer) const {
    if (layer.maxX < layer.minX || layer.maxY < layer.minY) return;
    // Widened before subtracting, since the span from -2147483648 to 2147483647 is 4294967296
    // cells. With both sides that wide the product wraps to 0 and nothing is reserved.
    const auto width = static_cast<uint64_t>(int64_t{layer.maxX} - layer.minX + 1);
    const auto height = static_cast<uint64_t>(int64_t{layer.maxY} - layer.minY + 1);
    // Wide enough rectangles wrap around here: the cap below keeps the room honest all the same.
    const uint64_t cells = width * height;
    // No more than the rest of the text can hold (a word and its comma take two characters at
    // least): a rectangle that lies about its size costs nothing.
    const uint64_t room = (m_text.size() - m_at) / 2 + 1;
    // With 100 characters left, room is 51 words, whatever the rectangle says.
    tiles.reserve(static_cast<size_t>(std::min(cells, room)));
}

// Alternates between two readers: ReadCompactWords takes the run of words directly followed by a
// comma, then ReadTileWord takes the one where it stopped. In [5,6, 7] the run gives 5 and 6 and
// stops at the blank, and 7 is read singly. In [5,] the run takes 5 and ReadTileWord fails at the
// bracket, so a trailing comma is refused.
void MapDocumentReader::ReadTiles(std::vector<uint32_t>& tiles) {
    Expect('[');
    SkipWhitespace();
    if (Peek() == ']') {
        ++m_at;
        return;
    }
    // A map holds tens of thousands of cells: the text is read through locals, not the members.
    const char* const text = m_text.data();
    const size_t size = m_text.size();
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    for (;;) {
        size_t at = ReadCompactWords(tiles, m_at);
        // Whatever the compact run stopped at: blanks, the last word, or a word to check in full.
        while (at < size && isSpace(text[at])) ++at;
        at = ReadTileWord(tiles, at);
        while (at < size && isSpace(text[at])) ++at;
        m_at = at;
        const char next = Peek();
        // Stepped over before it is judged. At the end of the text this moves m_at past the size,
        // which Fail reports as a text that ends early.
        ++m_at;
        if (next == ']') return;
        if (next != ',') Fail("expected ',' or ']' in the list");
    }
}

// Returns where the first word it did not take begins, with nothing stored for it, so that
// ReadTileWord can start it afresh.
size_t MapDocumentReader::ReadCompactWords(std::vector<uint32_t>& tiles, size_t at) {
    const char* const text = m_text.data();
    const size_t size = m_text.size();
    for (;;) {
        // Most cells of a map are empty: their word is matched whole, with its comma.
        if (size - at > kEmptyWordWithComma.size() &&
            std::memcmp(text + at, kEmptyWordWithComma.data(), kEmptyWordWithComma.size()) == 0) {
            tiles.push_back(gv::TileData::kEmptyWord);
            at += kEmptyWordWithComma.size();
            continue;
        }
        // Up to ten digits without a leading zero, then the comma: a word that needs no more checks.
        size_t end = at;
        uint64_t value = 0;
        // Ten digits cannot overflow 64 bits. With an eleventh, the character at end is a digit
        // and not a comma, so the word is left to the careful reader.
        while (end < size && end - at < kLongestWordDigits && IsDigit(text[end])) {
            value = value * 10 + static_cast<uint64_t>(text[end] - '0');
            ++end;
        }
        const size_t digits = end - at;
        // A word such as 007 is left to it too, as JSON allows no leading zeros; a single 0
        // passes.
        if (digits == 0 || end == size || text[end] != ',' || (digits > 1 && text[at] == '0') || value > kUint32Max)
            return at;
        tiles.push_back(static_cast<uint32_t>(value));
        at = end + 1;
    }
}

// Reads one word and returns the position after it. Anything but a plain integer in range is read
// again from its start by ReadInteger, which has the exact errors. In 007 that takes the first 0,
// and ReadTiles then refuses the next digit.
size_t MapDocumentReader::ReadTileWord(std::vector<uint32_t>& tiles, size_t at) {
    // The common case, a plain unsigned integer, read in place.
    const char* const text = m_text.data();
    const size_t begin = at;
    uint64_t value = 0;
    size_t digits = 0;
    // Eleven digits are enough to see that a word is beyond 4294967295, and are still far below
    // the 64-bit limit.
    while (at < m_text.size() && IsDigit(text[at]) && digits < 11) {
        value = value * 10 + static_cast<uint64_t>(text[at] - '0');
        ++at;
        ++digits;
    }
    const bool plain = digits > 0 && !(digits > 1 && text[begin] == '0') && value <= kUint32Max && EndsNumber(m_text, at);
    if (plain) {
        tiles.push_back(static_cast<uint32_t>(value));
        return at;
    }
    // Until here m_at lagged behind the local position; ReadInteger and Fail both work from it.
    // The path takes its index before the push, while the vector's size is still the index of this
    // word.
    m_at = begin;
    PathPart part(m_path, "[" + std::to_string(tiles.size()) + "]");
    tiles.push_back(static_cast<uint32_t>(ReadInteger(0, kUint32Max)));
    return m_at;
}

void MapDocumentReader::ReadLogic(LogicData& logic) {
    ReadObject([&](const std::string& name) {
        if (name == "keyDoorLinks") {
            if (ReadNull()) {
                logic.keyDoorLinks.reset();
                return;
            }
            std::vector<KeyDoorLink> links;
            ReadArray([&](size_t index) {
                PathPart part(m_path, "[" + std::to_string(index) + "]");
                KeyDoorLink& link = links.emplace_back();
                if (!ReadNull()) ReadKeyDoorLink(link);
            });
            logic.keyDoorLinks = std::move(links);
        } else if (name == "chestLinks") {
            if (ReadNull()) {
                logic.chestLinks.reset();
                return;
            }
            std::vector<ChestLink> links;
            ReadArray([&](size_t index) {
                PathPart part(m_path, "[" + std::to_string(index) + "]");
                ChestLink& link = links.emplace_back();
                if (!ReadNull()) ReadChestLink(link);
            });
            logic.chestLinks = std::move(links);
        } else {
            SkipValue(2);
        }
    });
}

void MapDocumentReader::ReadKeyDoorLink(KeyDoorLink& link) {
    ReadObject([&](const std::string& name) {
        if (name == "keyPosition") {
            ReadCell(link.keyPosition);
        } else if (name == "doorPosition") {
            ReadCell(link.doorPosition);
        } else {
            SkipValue(4);
        }
    });
}

void MapDocumentReader::ReadChestLink(ChestLink& link) {
    ReadObject([&](const std::string& name) {
        if (name == "chestPosition") {
            ReadCell(link.chestPosition);
        } else if (name == "chestId") {
            link.chestId = static_cast<int32_t>(ReadInteger(kInt32Min, kInt32Max));
        } else {
            SkipValue(4);
        }
    });
}

void MapDocumentReader::ReadCell(gv::Vec2i& cell) {
    // Cleared first, so null gives a default cell, and a repeated member keeps nothing from the
    // earlier one.
    cell = {};
    if (ReadNull()) return;
    ReadObject([&](const std::string& name) {
        if (name == "x") {
            cell.x = static_cast<int32_t>(ReadInteger(kInt32Min, kInt32Max));
        } else if (name == "y") {
            cell.y = static_cast<int32_t>(ReadInteger(kInt32Min, kInt32Max));
        } else {
            SkipValue(5);
        }
    });
}

// Calls member once per name, with the position on the first character of the value; the callback
// must leave it right after that value. Names are passed on decoded, so an escaped spelling of
// mapName matches too, and repeats are not refused here.
template <class F>
void MapDocumentReader::ReadObject(F&& member) {
    SkipWhitespace();
    if (Peek() != '{') Fail("expected an object");
    ++m_at;
    SkipWhitespace();
    if (Peek() == '}') {
        ++m_at;
        return;
    }
    for (;;) {
        SkipWhitespace();
        if (Peek() != '"') Fail("expected a member name");
        const std::string name = ReadString();
        SkipWhitespace();
        Expect(':');
        SkipWhitespace();
        {
            // The part lives for the callback only, in its own block, so a fault in the
            // punctuation after the value is reported against the enclosing object. Nested parts
            // join to, for example, tilemapGroupData[0].minX.
            PathPart part(m_path, m_path.empty() ? name : "." + name);
            member(name);
        }
        SkipWhitespace();
        const char next = Peek();
        ++m_at;
        if (next == '}') return;
        if (next != ',') Fail("expected ',' or '}' in the object");
    }
}

// Unlike ReadObject, this leaves the path alone: the callbacks add the index themselves.
template <class F>
void MapDocumentReader::ReadArray(F&& item) {
    SkipWhitespace();
    if (Peek() != '[') Fail("expected a list");
    ++m_at;
    SkipWhitespace();
    if (Peek() == ']') {
        ++m_at;
        return;
    }
    for (size_t index = 0;; ++index) {
        SkipWhitespace();
        item(index);
        SkipWhitespace();
        const char next = Peek();
        ++m_at;
        if (next == ']') return;
        if (next != ',') Fail("expected ',' or ']' in the list");
    }
}

// ---- JSON values -------------------------------------------------------------------------------

void MapDocumentReader::SkipValue(int depth) {
    // Only skipped values can nest without a fixed bound, and each level is a recursive call, so
    // the limit protects the stack.
    if (depth > kMaxDepth) Fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    SkipWhitespace();
    const char c = Peek();
    if (c == '{' || c == '[') {
        const char close = c == '{' ? '}' : ']';
        ++m_at;
        SkipWhitespace();
        if (Peek() == close) {
            ++m_at;
            return;
        }
        for (;;) {
            SkipWhitespace();
            if (c == '{') {
                if (Peek() != '"') Fail("expected a member name");
                ReadString();
                SkipWhitespace();
                Expect(':');
            }
            SkipValue(depth + 1);
            SkipWhitespace();
            const char next = Peek();
            ++m_at;
            if (next == close) return;
            if (next != ',') Fail(std::string("expected ',' or '") + close + "'");
        }
    }
    if (c == '"') {
        ReadString();
        return;
    }
    if (c == '-' || IsDigit(c)) {
        size_t begin = 0, end = 0;
        ScanNumber(begin, end);
        return;
    }
    for (std::string_view word : {std::string_view("true"), std::string_view("false"), std::string_view("null")}) {
        if (StartsWith(word)) {
            m_at += word.size();
            return;
        }
    }
    Fail("the map is not a JSON document: unexpected character");
}

// Moves past null only when it is there; otherwise just blanks are skipped, and the caller reads
// the value.
bool MapDocumentReader::ReadNull() {
    SkipWhitespace();
    if (!StartsWith("null")) return false;
    m_at += 4;
    return true;
}

// Checks the JSON number grammar and gives the token's bounds. Answers true for a fraction or
// exponent, even when the value is whole, so ReadInteger refuses 1.0 and 1e3.
bool MapDocumentReader::ScanNumber(size_t& begin, size_t& end) {
    begin = m_at;
    bool fractional = false;
    if (Peek() == '-') ++m_at;
    if (Peek() == '0') {
        ++m_at;
    } else if (IsDigit(Peek())) {
        while (IsDigit(Peek())) ++m_at;
    } else {
        Fail("the map is not a JSON document: bad number");
    }
    if (Peek() == '.') {
        fractional = true;
        ++m_at;
        if (!IsDigit(Peek())) Fail("the map is not a JSON document: bad number");
        while (IsDigit(Peek())) ++m_at;
    }
    if (Peek() == 'e' || Peek() == 'E') {
        fractional = true;
        ++m_at;
        if (Peek() == '+' || Peek() == '-') ++m_at;
        if (!IsDigit(Peek())) Fail("the map is not a JSON document: bad number");
        while (IsDigit(Peek())) ++m_at;
    }
    end = m_at;
    // A number no double can hold is refused, as general JSON readers refuse it.
    if (fractional || end - begin > kLongestExactDigits) {
        // strtod needs a terminated text, which a view into the file does not give. For 1e400 it
        // answers infinity, and the number is refused.
        const std::string token(m_text.substr(begin, end - begin));
        if (!std::isfinite(std::strtod(token.c_str(), nullptr))) Fail("number out of range");
    }
    return fractional;
}

// Needs min at or below 0 and max at or above 0, because the bounds are compared as unsigned
// magnitudes.
int64_t MapDocumentReader::ReadInteger(int64_t min, int64_t max) {
    SkipWhitespace();
    const char c = Peek();
    if (c != '-' && !IsDigit(c)) Fail("expected an integer");
    size_t begin = 0, end = 0;
    if (ScanNumber(begin, end)) Fail("expected an integer");
    const bool negative = m_text[begin] == '-';
    // Digits beyond 19 cannot be in range; the value is gathered with room to spare.
    uint64_t magnitude = 0;
    bool tooLarge = false;
    for (size_t i = begin + (negative ? 1 : 0); i < end; ++i) {
        // Up to this limit, ten times the value plus 9 still fits 64 bits; above it the number is
        // far beyond the ranges asked for here.
        if (magnitude > (std::numeric_limits<uint64_t>::max() - 9) / 10) {
            tooLarge = true;
            break;
        }
        magnitude = magnitude * 10 + static_cast<uint64_t>(m_text[i] - '0');
    }
    // With the int32_t range, -2147483648 passes and 2147483648 does not. With a minimum of 0, -0
    // reads as 0 and -1 is refused.
    const bool inRange = !tooLarge && (negative ? magnitude <= static_cast<uint64_t>(-min)
                                                : magnitude <= static_cast<uint64_t>(max));
    if (!inRange) Fail("integer out of range");
    return negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
}

// Copies plain stretches whole and stops at a quote, a backslash or a control character. The
// position must be on the opening quote and ends after the closing one.
std::string MapDocumentReader::ReadString() {
    Expect('"');
    std::string out;
    for (;;) {
        const size_t run = m_at;
        // The cast matters where char is signed: bytes of 0x80 and up would be negative there and
        // be taken for control characters.
        while (m_at < m_text.size() && m_text[m_at] != '"' && m_text[m_at] != '\\' &&
               static_cast<unsigned char>(m_text[m_at]) >= 0x20) {
            ++m_at;
        }
        // A stretch can be checked alone, since the ASCII characters that end it never occur
        // inside a UTF-8 sequence.
        CheckUtf8(run, m_at);
        out.append(m_text.substr(run, m_at - run));
        if (m_at >= m_text.size()) Fail("the map is not a JSON document: unterminated text");
        const char c = m_text[m_at++];
        if (c == '"') return out;
        if (c != '\\') Fail("the map is not a JSON document: control character in a text");
        if (m_at >= m_text.size()) Fail("the map is not a JSON document: unterminated text");
        const char escape = m_text[m_at++];
        switch (escape) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                uint32_t codePoint = ReadHex4();
                if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
                    if (!StartsWith("\\u")) Fail("the map is not a JSON document: lone surrogate");
                    m_at += 2;
                    const uint32_t low = ReadHex4();
                    if (low < 0xDC00 || low > 0xDFFF) Fail("the map is not a JSON document: lone surrogate");
                    // For D83D and DE00: 0x3D shifted by 10 is 0xF400, the low half adds 0x200,
                    // and with 0x10000 that makes U+1F600.
                    codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
                } else if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
                    Fail("the map is not a JSON document: lone surrogate");
                }
                AppendCodePoint(out, codePoint);
                break;
            }
            default: Fail("the map is not a JSON document: bad escape in a text");
        }
    }
}

uint32_t MapDocumentReader::ReadHex4() {
    // Testing the length once up front keeps the four reads inside the text.
    if (m_at + 4 > m_text.size()) Fail("the map is not a JSON document: bad \\u escape");
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = m_text[m_at++];
        value <<= 4;
        if (IsDigit(c)) value |= static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') value |= static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') value |= static_cast<uint32_t>(c - 'A' + 10);
        else Fail("the map is not a JSON document: bad \\u escape");
    }
    return value;
}

// Writes one code point as UTF-8. The first byte carries the length mark and the top bits, the
// others six bits apiece: U+00E9 becomes C3 A9. Surrogates must be joined or refused beforehand,
// as ReadString does, since they are not tested here.
void MapDocumentReader::AppendCodePoint(std::string& out, uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Well-formed UTF-8 only (no overlong forms, no surrogates, nothing past U+10FFFF): a name is
// written back on save, and the writer refuses anything else.
void MapDocumentReader::CheckUtf8(size_t begin, size_t end) {
    size_t i = begin;
    while (i < end) {
        const auto lead = static_cast<unsigned char>(m_text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        uint32_t codePoint = 0;
        uint32_t smallest = 0;
        // The lead byte gives the length, its payload bits and the smallest code point that needs
        // that length. A stray continuation byte, 0x80 to 0xBF, matches none of the three.
        if ((lead & 0xE0) == 0xC0) length = 2, codePoint = lead & 0x1F, smallest = 0x80;
        else if ((lead & 0xF0) == 0xE0) length = 3, codePoint = lead & 0x0F, smallest = 0x800;
        else if ((lead & 0xF8) == 0xF0) length = 4, codePoint = lead & 0x07, smallest = 0x10000;
        else Fail("the map is not a JSON document: invalid UTF-8");
        if (i + length > end) Fail("the map is not a JSON document: invalid UTF-8");
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(m_text[i + k]);
            if ((next & 0xC0) != 0x80) Fail("the map is not a JSON document: invalid UTF-8");
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // C0 80 decodes to 0, below 0x80, so it is overlong; ED A0 80 decodes to D800, a
        // surrogate.
        if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            Fail("the map is not a JSON document: invalid UTF-8");
        }
        i += length;
    }
}

void MapDocumentReader::SkipWhitespace() {
    while (m_at < m_text.size()) {
        const char c = m_text[m_at];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
        ++m_at;
    }
}

bool MapDocumentReader::StartsWith(std::string_view word) const {
    return m_at <= m_text.size() && m_text.substr(m_at).starts_with(word);
}

// The end of the text reads as a zero character, which matches no JSON token, so callers can
// compare without a length test.
char MapDocumentReader::Peek() { return m_at < m_text.size() ? m_text[m_at] : '\0'; }

void MapDocumentReader::Expect(char c) {
    if (Peek() != c) Fail(std::string("the map is not a JSON document: expected '") + c + "'");
    ++m_at;
}

std::string MapDocumentReader::Path() const {
    std::string path;
    for (const std::string& part : m_path) path += part;
    return path;
}

// Callers count on this not returning. The path is joined before the throw, since unwinding takes
// the parts off m_path again.
void MapDocumentReader::Fail(const std::string& reason) const {
    // Whatever was expected, a text that stops short is a cut file.
    const std::string message = m_at >= m_text.size() ? "the map is not a JSON document: the text ends early" : reason;
    const std::string where = Path();
    // Gives, for instance, logicData.chestLinks[0].chestId: integer out of range (at byte 210).
    throw Failure{(where.empty() ? "" : where + ": ") + message + " (at byte " + std::to_string(m_at) + ")"};
}
