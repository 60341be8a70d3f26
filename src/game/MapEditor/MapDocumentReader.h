#pragma once
// Reads a map document straight into a MapData, without building a JSON tree first: a level's map
// holds tens of thousands of tile words, and opening a level must fit well inside a frame.
//
// It accepts exactly the JSON that a general reader would (UTF-8 checked, no trailing text) and
// applies the same rules to the members it knows: numbers must be integers in the member's range,
// null stands for a missing text, list or record, and members it does not know are skipped. Nesting
// deeper than kMaxDepth is refused rather than followed down the stack.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/MapEditor/MapData.h"

class MapDocumentReader {
public:
    static constexpr int kMaxDepth = 64;

    // The map, or none with `error` set to the problem and where it is.
    static std::optional<MapData> Read(std::string_view text, std::string& error);

private:
    struct Failure {
        std::string message;
    };

    explicit MapDocumentReader(std::string_view text) : m_text(text) {}

    // ---- the document's records --------------------------------------------------------------
    void ReadMap(MapData& map);
    void ReadLayer(TilemapData& layer);
    void ReadLogic(LogicData& logic);
    void ReadKeyDoorLink(KeyDoorLink& link);
    void ReadChestLink(ChestLink& link);
    void ReadCell(gv::Vec2i& cell);
    void ReadTiles(std::vector<uint32_t>& tiles);
    // The words from `at` on as long as each is a plain integer followed at once by a comma, as a
    // saved map writes them; answers where that run stops.
    size_t ReadCompactWords(std::vector<uint32_t>& tiles, size_t at);
    // One word of the list starting at `at` (after any blanks), appended to `tiles`; answers where
    // the word ends.
    size_t ReadTileWord(std::vector<uint32_t>& tiles, size_t at);
    // Room for the layer's rectangle of words, as far as the text left could hold them.
    void ReserveWords(std::vector<uint32_t>& tiles, const TilemapData& layer) const;
    // Calls member(name) for every member of an object; `member` reads the value.
    template <class F>
    void ReadObject(F&& member);
    template <class F>
    void ReadArray(F&& item);

    // ---- JSON values ---------------------------------------------------------------------------
    void SkipValue(int depth);
    std::string ReadString();
    int64_t ReadInteger(int64_t min, int64_t max);
    // A number token, checked against the grammar; answers whether it has a fraction or exponent.
    bool ScanNumber(size_t& begin, size_t& end);
    bool ReadNull();
    void SkipWhitespace();
    void Expect(char c);
    char Peek();
    bool StartsWith(std::string_view word) const;
    void AppendCodePoint(std::string& out, uint32_t codePoint);
    uint32_t ReadHex4();
    void CheckUtf8(size_t begin, size_t end);
    [[noreturn]] void Fail(const std::string& reason) const;
    // Member path for messages: "tilemapGroupData[2].tiles[7]".
    std::string Path() const;

    std::string_view m_text;
    size_t m_at = 0;
    std::vector<std::string> m_path;
};
