// The binary save reader over the streams the older game's runtime wrote (the fixtures, compared
// with their sidecars) and over hand-made streams for what those files do not show: every
// primitive type, array shapes, and hostile input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Platform/NrbfReader.h"

namespace {

using gv::NrbfError;
using gv::NrbfErrorKind;
using gv::NrbfReader;
using gv::NrbfValue;
using Json = nlohmann::ordered_json;

const std::string kFixtures = std::string(GRIMVALE_FIXTURES_DIR) + "/nrbf/";

// A file that does not open records a failure but does not stop the test: the result is then an
// empty vector, and the caller goes on with it.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The ordered JSON type keeps the keys as the file has them, which lets the tests compare dumps
// and so check member order as well as values.
Json ReadSidecar(const std::string& name) {
    std::ifstream in(kFixtures + name + ".expected.json");
    return Json::parse(in);
}

// The tree in the sidecar's form: primitives as numbers and bools, List<T> as its first _size items,
// class objects as their members in stream order.
Json ToJson(const NrbfValue& value) {
    if (value.IsNull()) return nullptr;
    if (const bool* flag = value.TryGet<bool>()) return *flag;
    if (const int32_t* number = value.TryGet<int32_t>()) return *number;
    if (value.IsString()) return value.AsString();
    // Bool and Int32 are the only primitives handled above, so a fixture with another primitive
    // type needs its own branch before this call.
    const gv::NrbfObject& object = value.AsObject();
    // The prefix stops before the item type, so lists of any item class take this path and their
    // backing array and counters stay out of the JSON.
    if (object.className.starts_with("System.Collections.Generic.List`1")) {
        Json list = Json::array();
        const std::optional<std::vector<NrbfValue>> items = gv::NrbfListItems(value);
        for (const NrbfValue& item : *items) list.push_back(ToJson(item));
        return list;
    }
    Json out = Json::object();
    for (const gv::NrbfMember& member : object.members) out[member.name] = ToJson(*member.value);
    return out;
}

// The fixtures holding a Data root: those whose sidecar is the Data record itself.
std::vector<std::string> DataFixtures() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kFixtures)) {
        const std::string file = entry.path().filename().string();
        const std::string suffix = ".expected.json";
        if (!file.ends_with(suffix)) continue;
        const std::string name = file.substr(0, file.size() - suffix.size());
        // A Coins key at the top level marks a sidecar that is the record itself. The others
        // describe their stream with keys such as rootClass or truncatedFrom.
        if (ReadSidecar(name).contains("Coins")) names.push_back(name);
    }
    // Directory order is unspecified; sorting makes the fixtures run in the same order everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

// Turns the thrown error into a value that can be compared. A stream that reads without an error
// fails the test here, and the WrongShape returned after that matches none of the kinds the
// callers expect.
NrbfErrorKind KindOf(const std::vector<uint8_t>& bytes) {
    try {
        NrbfReader::Read(bytes);
    } catch (const NrbfError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "stream was read";
    return NrbfErrorKind::WrongShape;
}

// ---- building streams by hand --------------------------------------------------------------

class Stream {
public:
    // Keeps the low eight bits. Like the other writers it returns the stream, so a whole record
    // reads as one chain of calls.
    Stream& U8(int value) {
        m_bytes.push_back(static_cast<uint8_t>(value));
        return *this;
    }
    // Takes 64 bits so that a test can pass 0x80000000, which does not fit an int32_t. It goes out
    // as 00 00 00 80, which a signed 32-bit reader sees as -2^31; -1 goes out as four FF bytes.
    Stream& I32(int64_t value) { return Le(static_cast<uint64_t>(value), 4); }
    // Writes the lowest byte first: 1000 in four bytes becomes E8 03 00 00.
    Stream& Le(uint64_t value, int size) {
        for (int i = 0; i < size; ++i) U8(static_cast<int>((value >> (8 * i)) & 0xFF));
        return *this;
    }
    // Writes the length in bytes, not characters, as groups of seven bits with the lowest first;
    // the high bit says that another group follows. A length of 200 becomes C8 01: 200 & 0x7F is
    // 0x48, with the high bit 0xC8, and 200 >> 7 is 1. The loop tests at its end, so an empty text
    // still writes its single zero byte.
    Stream& Text(const std::string& text) {
        size_t length = text.size();
        do {
            U8(static_cast<int>((length & 0x7F) | (length > 0x7F ? 0x80 : 0)));
            length >>= 7;
        } while (length != 0);
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    // Record type 0, then the root id, the header id and format version 1.0. The root id names the
    // object that Read returns, so passing an id that no record uses makes a stream without a
    // root.
    Stream& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    // The default id 2 is the one that Class writes at its end, so this record has to come before
    // any class built with that helper.
    Stream& Library(int32_t id = 2) { return U8(12).I32(id).Text("Lib"); }
    // ClassWithMembersAndTypes with members of the given binary types; primitives are Int32.
    Stream& Class(int32_t id, const std::string& name, const std::vector<std::pair<std::string, int>>& members) {
        // All the names come first, then all the type codes, then the extra type bytes, so the
        // members are walked three times rather than written one group each.
        U8(5).I32(id).Text(name).I32(static_cast<int64_t>(members.size()));
        for (const auto& member : members) Text(member.first);
        for (const auto& member : members) U8(member.second);
        for (const auto& member : members) {
            // Only a primitive member gets an extra byte here, 8 for Int32. The codes 2, 5 and 6
            // used in these tests carry none; a code that needs more type information, such as 3
            // or 4 for a class, cannot be written with this helper.
            if (member.second == 0) U8(8);
        }
        // The library id closes the layout. The member values are not written here: the caller
        // must append one per member, in the same order.
        return I32(2);
    }
    // The id may belong to a record that comes later in the stream, and many tests rely on that.
    Stream& Ref(int32_t id) { return U8(9).I32(id); }
    Stream& End() { return U8(11); }
    // Hands out a copy, so a stream can be built and read in one expression that starts from a
    // temporary.
    std::vector<uint8_t> bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// A Data-like root with one Int32 member "A" = 5 and one object member "B".
Stream RootWithObjectMember() { return Stream().Header().Library().Class(1, "Root", {{"A", 0}, {"B", 2}}).I32(5); }

// ---- the fixtures --------------------------------------------------------------------------

TEST(NrbfReader, ReadsEveryDataFixtureAsItsSidecarSays) {
    const std::vector<std::string> names = DataFixtures();
    // Without this count a missing or misnamed fixture would leave the loop with less to do and
    // the test would still pass.
    ASSERT_EQ(names.size(), 4u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const NrbfValue root = NrbfReader::Read(ReadBytes(kFixtures + name + ".bin"));
        const gv::NrbfObject& data = root.AsObject();
        EXPECT_EQ(data.className, "Data");
        EXPECT_EQ(data.library, "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
        // Keys, their order (the Cyrillic first letter included) and every value.
        EXPECT_EQ(ToJson(root).dump(), ReadSidecar(name).dump());
    }
}

TEST(NrbfReader, KeepsTheCyrillicMemberNameApartFromTheLatinOne) {
    // The root stays in a named local because data refers into its tree; the same holds in the
    // tests below.
    const NrbfValue dataRoot = NrbfReader::Read(ReadBytes(kFixtures + "null-lists.bin"));
    const gv::NrbfObject& data = dataRoot.AsObject();
    // The bytes D0 A1 are the UTF-8 form of U+0421, which looks like a Latin C. The u that follows
    // is not a hex digit, so it ends the escape.
    EXPECT_EQ(data.members.front().name, "\xD0\xA1urrentLevelId");
    EXPECT_EQ(data.Find("CurrentLevelId"), nullptr);
    EXPECT_EQ(data.Member("\xD0\xA1urrentLevelId").AsInt32(), 5);
}

TEST(NrbfReader, ListsOfTheSameItemsShareTheOneArrayTheStreamWroteOnce) {
    const NrbfValue dataRoot = NrbfReader::Read(ReadBytes(kFixtures + "empty-lists.bin"));
    const gv::NrbfObject& data = dataRoot.AsObject();
    const auto& chests = data.Member("Chests").AsObject().Member("_items").AsArray();
    const auto& relics = data.Member("Achievenemts").AsObject().Member("_items").AsArray();
    // Addresses are compared because two separate empty arrays would also have equal contents. One
    // address shows that both references led to the same node.
    EXPECT_EQ(&chests, &relics);
    EXPECT_TRUE(chests.items.empty());
}

TEST(NrbfReader, ReadsAnotherRootClassWithItsStringMember) {
    // This sidecar wraps the record: the class and library names stand beside fields, and fields
    // alone is compared with the tree.
    const Json expected = ReadSidecar("not-data-root");
    const NrbfValue root = NrbfReader::Read(ReadBytes(kFixtures + "not-data-root.bin"));
    EXPECT_EQ(root.AsObject().className, expected["rootClass"]);
    EXPECT_EQ(root.AsObject().library, expected["library"]);
    EXPECT_EQ(ToJson(root).dump(), expected["fields"].dump());
}

TEST(NrbfReader, RefusesEveryCutOfAStream) {
    const Json truncated = ReadSidecar("truncated");
    const std::vector<uint8_t> whole = ReadBytes(kFixtures + truncated["truncatedFrom"].get<std::string>());
    EXPECT_EQ(KindOf(ReadBytes(kFixtures + "truncated.bin")), NrbfErrorKind::Truncated);
    // Tries every proper prefix, from no bytes at all to one byte short. The error kind is left
    // open because a cut can also surface as a count too large for the bytes left, which is
    // TooLarge rather than Truncated.
    for (size_t length = 0; length < whole.size(); ++length) {
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(NrbfReader::Read(cut), NrbfError) << "cut at " << length;
    }
    // Ties the fixture to its sidecar: the file cut above is as long as the one the truncated
    // fixture is said to come from.
    EXPECT_EQ(whole.size(), truncated["originalBytes"]);
}

// ---- shapes the fixtures do not hold -------------------------------------------------------

TEST(NrbfReader, ReadsEveryPrimitiveType) {
    // One member per primitive type, in the order of the type codes.
    const std::vector<std::pair<std::string, int>> types = {
        {"Boolean", 1}, {"Byte", 2},  {"Char", 3},      {"Decimal", 5},  {"Double", 6},  {"Int16", 7},
        {"Int32", 8},   {"Int64", 9}, {"SByte", 10},    {"Single", 11},  {"TimeSpan", 12}, {"DateTime", 13},
        {"UInt16", 14}, {"UInt32", 15}, {"UInt64", 16}};
    Stream s;
    // Written by hand because Class gives every primitive the Int32 code. The count is 16: the
    // fifteen primitives and the string member Name.
    s.Header().Library().U8(5).I32(1).Text("All").I32(static_cast<int64_t>(types.size() + 1));
    for (const auto& type : types) s.Text(type.first);
    s.Text("Name");
    // One zero per member says primitive; which primitive it is comes in the second run of codes
    // below. Name adds nothing to that run, because a string needs no extra type byte.
    for (size_t i = 0; i < types.size(); ++i) s.U8(0);
    s.U8(1);  // Name is a string
    for (const auto& type : types) s.U8(type.second);
    s.I32(2);
    double half = 0.5;
    float quarter = -0.25f;
    uint64_t halfBits;
    uint32_t quarterBits;
    // Copies the bit patterns, since a cast would convert the numbers: 0.5 would turn into the
    // integer 0.
    std::memcpy(&halfBits, &half, 8);
    std::memcpy(&quarterBits, &quarter, 4);
    // Values follow in the order of types with nothing between them, so one wrong width shifts all
    // that come after. The Char is two UTF-8 bytes without a length, while the Decimal is text
    // with one. As 16 bits -3 is 0xFFFD, written FD FF. The DateTime keeps its kind in the top two
    // bits, so 1 << 62 sets kind 1 and the rest is the tick count.
    s.U8(1).U8(200).U8(0xD0).U8(0xA1).Text("-12.50").Le(halfBits, 8).Le(static_cast<uint16_t>(-3), 2)
        .I32(-70000).Le(static_cast<uint64_t>(-5000000000LL), 8).U8(0x80).Le(quarterBits, 4)
        .Le(36000000000ULL, 8).Le((uint64_t{1} << 62) | 630822816000000000ULL, 8).Le(65535, 2)
        .Le(4000000000U, 4).Le(~uint64_t{0}, 8);
    s.U8(6).I32(3).Text("\xD0\x9F\xD0\xB5\xD1\x82\xD1\x8F").End();  // a Cyrillic name, inline string

    const NrbfValue allRoot = NrbfReader::Read(s.bytes());
    const gv::NrbfObject& all = allRoot.AsObject();
    EXPECT_EQ(all.Member("Boolean").AsBool(), true);
    EXPECT_EQ(*all.Member("Byte").TryGet<uint8_t>(), 200);
    EXPECT_EQ(all.Member("Char").TryGet<gv::NrbfChar>()->codePoint, U'\u0421');
    EXPECT_EQ(all.Member("Decimal").TryGet<gv::NrbfDecimal>()->text, "-12.50");
    EXPECT_EQ(all.Member("Double").AsDouble(), 0.5);
    EXPECT_EQ(*all.Member("Int16").TryGet<int16_t>(), -3);
    EXPECT_EQ(all.Member("Int32").AsInt32(), -70000);
    EXPECT_EQ(all.Member("Int64").AsInt64(), -5000000000LL);
    EXPECT_EQ(*all.Member("SByte").TryGet<int8_t>(), -128);
    EXPECT_EQ(all.Member("Single").AsSingle(), -0.25f);
    EXPECT_EQ(all.Member("TimeSpan").TryGet<gv::NrbfTimeSpan>()->ticks, 36000000000LL);
    // The two kind bits must be masked off; left in, they would add 2^62 to the ticks.
    EXPECT_EQ(all.Member("DateTime").TryGet<gv::NrbfDateTime>()->ticks, 630822816000000000LL);
    EXPECT_EQ(all.Member("DateTime").TryGet<gv::NrbfDateTime>()->kind, 1);
    EXPECT_EQ(*all.Member("UInt16").TryGet<uint16_t>(), 65535);
    EXPECT_EQ(*all.Member("UInt32").TryGet<uint32_t>(), 4000000000U);
    EXPECT_EQ(*all.Member("UInt64").TryGet<uint64_t>(), ~uint64_t{0});
    EXPECT_EQ(all.Member("Name").AsString(), "\xD0\x9F\xD0\xB5\xD1\x82\xD1\x8F");
    // Asking for the wrong shape is a typed failure, not a crash.
    EXPECT_THROW(all.Member("Byte").AsInt32(), NrbfError);
    EXPECT_THROW(all.Member("Missing"), NrbfError);
}

TEST(NrbfReader, ReadsArraysOfEveryShapeAndUntypedMembers) {
    Stream s;
    s.Header().Library().Class(1, "Root", {{"Grid", 2}, {"Names", 6}, {"Plain", 5}, {"Jagged", 5}});
    // All four members point ahead to records written below. The ids left out are used inside
    // those records: 5 is the string in Names, 7 the object in Plain and 9 the inner array of
    // Jagged.
    s.Ref(3).Ref(4).Ref(6).Ref(8);
    // A 2 x 3 rectangular Int32 array with lower bounds 1 and 0.
    s.U8(7).I32(3).U8(5).I32(2).I32(2).I32(3).I32(1).I32(0).U8(0).U8(8);
    // The items are stored flat, row by row, and the lower bounds do not change their number: 2 x
    // 3 gives six. Index 5 is 1 * 3 + 2, the last cell, and holds 50.
    for (int i = 0; i < 6; ++i) s.I32(i * 10);
    // Strings with a run of nulls; objects of a class written without member types (each member a
    // record of its own); a jagged array of Int32 arrays.
    s.U8(17).I32(4).I32(3).U8(6).I32(5).Text("x").U8(13).U8(2);
    // Array 6 has one item, object 7, written as record type 3, which names its member but gives
    // no type. The value therefore brings its own: the first 8 is the record for a typed
    // primitive, the second is the code for Int32, and 9 is the value.
    s.U8(16).I32(6).I32(1).U8(3).I32(7).Text("Plain").I32(1).Text("V").I32(2).U8(8).U8(8).I32(9);
    // Array kind 1 is jagged and, unlike kind 5 above, writes no lower bounds. Item type 7 with
    // code 8 means arrays of Int32. The two items are a reference to array 9 and a null record.
    s.U8(7).I32(8).U8(1).I32(1).I32(2).U8(7).U8(8).Ref(9).U8(10);
    // A primitive array holds bare values after its type code, with no record byte before each
    // one.
    s.U8(15).I32(9).I32(2).U8(8).I32(1).I32(2);
    s.End();

    const NrbfValue tree = NrbfReader::Read(s.bytes());
    const gv::NrbfObject& root = tree.AsObject();
    const gv::NrbfArray& grid = root.Member("Grid").AsArray();
    EXPECT_EQ(grid.lengths, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(grid.lowerBounds, (std::vector<int32_t>{1, 0}));
    ASSERT_EQ(grid.items.size(), 6u);
    EXPECT_EQ(grid.items[5].AsInt32(), 50);

    const gv::NrbfArray& names = root.Member("Names").AsArray();
    ASSERT_EQ(names.items.size(), 3u);
    EXPECT_EQ(names.items[0].AsString(), "x");
    // A single run record with a count of two has to fill both slots.
    EXPECT_TRUE(names.items[1].IsNull() && names.items[2].IsNull());

    const gv::NrbfObject& plain = root.Member("Plain").AsArray().items.at(0).AsObject();
    EXPECT_EQ(plain.library, "Lib");
    EXPECT_EQ(plain.Member("V").AsInt32(), 9);

    const gv::NrbfArray& jagged = root.Member("Jagged").AsArray();
    ASSERT_EQ(jagged.items.size(), 2u);
    EXPECT_EQ(jagged.items[0].AsArray().items.at(1).AsInt32(), 2);
    EXPECT_TRUE(jagged.items[1].IsNull());
}

TEST(NrbfReader, ListHelpersCountOnlyTheListsSize) {
    const NrbfValue dataRoot = NrbfReader::Read(ReadBytes(kFixtures + "big.bin"));
    const gv::NrbfObject& data = dataRoot.AsObject();
    const auto chests = gv::NrbfInt32List(data.Member("Chests"));
    ASSERT_TRUE(chests);
    EXPECT_EQ(chests->size(), 20u);  // the backing array holds 32
    const auto levels = gv::NrbfClassList<int32_t>(data.Member("Levels"), "LevelData",
                                                   [](const gv::NrbfObject* level) { return level->Member("Id").AsInt32(); });
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->size(), 300u);
    // With the size of 300, a last Id of 300 shows that the items were converted in list order and
    // that no spare slot of the backing array was taken as the last one.
    EXPECT_EQ(levels->back(), 300);
    // A list of the wrong class, or something that is not a list, is refused.
    EXPECT_THROW(gv::NrbfClassList<int32_t>(data.Member("Skins"), "LevelData",
                                            [](const gv::NrbfObject*) { return 0; }),
                 NrbfError);
    EXPECT_THROW(gv::NrbfInt32List(data.Member("Coins")), NrbfError);
    EXPECT_THROW(gv::NrbfInt32List(data.Member("Levels")), NrbfError);
}

TEST(NrbfReader, ObjectsReachedManyTimesAreOneSharedNode) {
    // Forty arrays, each referring twice to the next: 2^40 paths, but one node per array.
    Stream s = RootWithObjectMember();
    s.Ref(100);
    // Array 100 + i holds two references to 101 + i, and the last array, 139, points to the string
    // 140. Following each path rather than each id would never finish. Forty links also stay below
    // the depth limit, since a chain of 50 still reads.
    for (int i = 0; i < 40; ++i) s.U8(16).I32(100 + i).I32(2).Ref(101 + i).Ref(101 + i);
    s.U8(6).I32(140).Text("leaf").End();
    const NrbfValue tree = NrbfReader::Read(s.bytes());
    const gv::NrbfArray& first = tree.AsObject().Member("B").AsArray();
    // Equal addresses show that both slots hold the same node and not two copies.
    EXPECT_EQ(&first.items[0].AsArray(), &first.items[1].AsArray());
}

// ---- hostile streams -----------------------------------------------------------------------

struct HostileCase {
    const char* what;
    std::vector<uint8_t> bytes;
    NrbfErrorKind kind;
};

// Each class record is the Next value of the one before it, so the reader is still inside all the
// outer objects when it reaches the innermost, whose Next is null. Records have no closing mark,
// so one end record finishes the stream at any depth.
std::vector<uint8_t> DeepInlineNesting(int levels) {
    Stream s;
    s.Header().Library();
    for (int i = 0; i < levels; ++i) s.Class(i + 1, "Node", {{"Next", 2}});
    s.U8(10);
    return s.End().bytes();
}

// Here the objects lie side by side and the depth appears only when references are followed, so
// this reaches a different limit check than inline nesting does. Record type 1 reuses the layout
// of object 1. With three links, 1 points to 2, 2 to 3 and 3 to 4, and object 4 ends the chain
// with a null.
std::vector<uint8_t> LongReferenceChain(int links) {
    Stream s;
    s.Header().Library().Class(1, "Node", {{"Next", 2}}).Ref(2);
    for (int i = 2; i <= links; ++i) s.U8(1).I32(i).I32(1).Ref(i + 1);
    s.U8(1).I32(links + 1).I32(1).U8(10);
    return s.End().bytes();
}

TEST(NrbfReader, RefusesHostileStreams) {
    // The bytes before the bad element follow the format, so the kind tells which check stopped
    // the read. Huge counts come with few or no items and must be refused from the count alone.
    // The lengths 65536 x 65536 multiply to 2^32, which would wrap to 0 in 32 bits and look like
    // an empty array. The string with its parent's id shows that an id counts as taken while its
    // object is still being read.
    const std::vector<HostileCase> cases = {
        {"class name longer than the stream", Stream().Header().Library().U8(5).I32(1).U8(0x7F).Text("ab").bytes(),
         NrbfErrorKind::Truncated},
        {"length prefix of six bytes", Stream().Header().U8(12).I32(2).Le(0xFFFFFFFFFFULL, 5).bytes(),
         NrbfErrorKind::Malformed},
        {"member count 2^31 - 1", Stream().Header().Library().U8(5).I32(1).Text("A").I32(0x7FFFFFFF).End().bytes(),
         NrbfErrorKind::TooLarge},
        {"member count 2^31", Stream().Header().Library().U8(5).I32(1).Text("A").I32(0x80000000LL).End().bytes(),
         NrbfErrorKind::Malformed},
        {"primitive array of 2^31 - 1 items", RootWithObjectMember().U8(15).I32(3).I32(0x7FFFFFFF).U8(8).End().bytes(),
         NrbfErrorKind::TooLarge},
        {"primitive array longer than the bytes left", RootWithObjectMember().U8(15).I32(3).I32(1000).U8(8).I32(1).End().bytes(),
         NrbfErrorKind::TooLarge},
        {"object array of 2^31 - 1 nulls", RootWithObjectMember().U8(16).I32(3).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).End().bytes(),
         NrbfErrorKind::TooLarge},
        {"rectangular array whose lengths multiply past the limit",
         RootWithObjectMember().U8(7).I32(3).U8(2).I32(2).I32(65536).I32(65536).U8(2).End().bytes(),
         NrbfErrorKind::TooLarge},
        {"unknown record type 0x55", RootWithObjectMember().U8(10).U8(0x55).End().bytes(),
         NrbfErrorKind::UnknownRecord},
        {"unknown record type as a member", RootWithObjectMember().U8(0x55).bytes(), NrbfErrorKind::UnknownRecord},
        {"remote call record", Stream().Header().U8(21).End().bytes(), NrbfErrorKind::Unsupported},
        {"reference to an id that never appears", RootWithObjectMember().Ref(99).End().bytes(),
         NrbfErrorKind::MissingReference},
        {"root that never appears", Stream().Header(7).Library().Class(1, "Root", {}).End().bytes(),
         NrbfErrorKind::MissingReference},
        {"class reusing a layout never read", RootWithObjectMember().U8(1).I32(3).I32(42).End().bytes(),
         NrbfErrorKind::MissingReference},
        {"class in a library never read", Stream().Header().Class(1, "Root", {}).End().bytes(),
         NrbfErrorKind::MissingReference},
        {"object that refers to itself", RootWithObjectMember().Ref(1).End().bytes(), NrbfErrorKind::Cycle},
        {"two objects that refer to each other",
         RootWithObjectMember().Ref(3).U8(1).I32(3).I32(1).I32(6).Ref(1).End().bytes(), NrbfErrorKind::Cycle},
        {"records nested 100 deep", DeepInlineNesting(100), NrbfErrorKind::TooDeep},
        {"references chained 100 deep", LongReferenceChain(100), NrbfErrorKind::TooDeep},
        {"duplicate object id", RootWithObjectMember().Ref(3).U8(6).I32(3).Text("a").U8(6).I32(3).Text("b").End().bytes(),
         NrbfErrorKind::DuplicateId},
        {"nested record with its parent's id", RootWithObjectMember().U8(6).I32(1).Text("a").End().bytes(),
         NrbfErrorKind::DuplicateId},
        {"duplicate library id", Stream().Header().Library().Library().Class(1, "Root", {}).End().bytes(),
         NrbfErrorKind::DuplicateId},
        {"no end record", RootWithObjectMember().U8(10).bytes(), NrbfErrorKind::Truncated},
        {"no header", Stream().Library().End().bytes(), NrbfErrorKind::Malformed},
        {"format version 2.0", Stream().U8(0).I32(1).I32(-1).I32(2).I32(0).End().bytes(), NrbfErrorKind::Malformed},
        {"run of nulls as a member", RootWithObjectMember().U8(13).U8(1).End().bytes(), NrbfErrorKind::Malformed},
        {"run of nulls past its array", RootWithObjectMember().U8(16).I32(3).I32(2).U8(13).U8(3).End().bytes(),
         NrbfErrorKind::Malformed},
        {"end record inside an object", RootWithObjectMember().End().bytes(), NrbfErrorKind::Malformed},
        {"string that is not UTF-8", RootWithObjectMember().U8(6).I32(3).Text("\xC3\x28").End().bytes(),
         NrbfErrorKind::Malformed},
        {"member of an unknown type", Stream().Header().Library().U8(5).I32(1).Text("R").I32(1).Text("A").U8(9).I32(2).End().bytes(),
         NrbfErrorKind::Malformed},
        {"Decimal that is not a number",
         Stream().Header().Library().U8(5).I32(1).Text("R").I32(1).Text("A").U8(0).U8(5).I32(2).Text("1e5").End().bytes(),
         NrbfErrorKind::Malformed},
    };
    for (const HostileCase& test : cases) {
        SCOPED_TRACE(test.what);
        // A mismatch does not end the loop, so one run shows every case that fails.
        EXPECT_EQ(KindOf(test.bytes), test.kind);
    }
    // Within the limits the same shapes read: nesting of 50 and a chain of 50 references.
    EXPECT_NO_THROW(NrbfReader::Read(DeepInlineNesting(50)));
    EXPECT_NO_THROW(NrbfReader::Read(LongReferenceChain(50)));
}

}  // namespace
