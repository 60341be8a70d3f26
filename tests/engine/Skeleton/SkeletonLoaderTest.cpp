/*
 * Checks how rig JSON becomes skeleton data, and how bad input is refused. Good input goes in
 * through LoadFile or Parse and is read back by index and by name. Bad input must end in a
 * LoadError that carries the file name given by the caller and the field at fault, which the table
 * of broken documents checks case by case.
 */
#include "engine/Skeleton/SkeletonLoader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Core/LoadError.h"
#include "../Platform/TemporaryFolder.h"
#include "TestRig.h"

namespace gv {
namespace {

TEST(SkeletonLoader, ReadsBonesSlotsSkinsAndAnimationsFromAFile) {
    test::TemporaryFolder folder;
    std::string path = (folder / "hero.json").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before LoadFile opens it.
    std::ofstream(path) << test::kTestRig;
    auto data = SkeletonLoader::LoadFile(path);

    ASSERT_EQ(data->bones.size(), 3u);
    // Parents are stored as indices into the bone list: the hand at 2 points to the arm at 1, and
    // -1 marks a bone without a parent.
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_EQ(data->bones[0].parent, -1);
    EXPECT_FLOAT_EQ(data->bones[1].rotationDegrees, 90.0f);
    EXPECT_FLOAT_EQ(data->bones[2].scaleX, 2.0f);
    EXPECT_FLOAT_EQ(data->bones[2].scaleY, 1.0f);

    ASSERT_EQ(data->slots.size(), 3u);
    EXPECT_EQ(data->slots[2].bone, 2);
    // The item slot names no attachment in the JSON, which reads as an empty name.
    EXPECT_EQ(data->slots[2].attachment, "");
    EXPECT_EQ(data->slots[0].color, Color::FromHex(0xff000080u, true));

    // Attachments are looked up by slot index and name; slot 2 is the item slot.
    const Attachment* sword = data->DefaultSkin()->GetAttachment(2, "sword");
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->region, "sword");
    EXPECT_EQ(sword->offset, Vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(sword->width, 2.0f);
    EXPECT_EQ(data->skins.size(), 4u);

    const RigAnimation* run = data->FindAnimation("run");
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->events.size(), 3u);
    EXPECT_EQ(run->events[1].name, "Step");
    EXPECT_TRUE(run->bones[0].translate[1].x == 0.0f);  // missing coordinate defaults to no offset
    EXPECT_FLOAT_EQ(data->FindAnimation("jump")->durationSeconds, 0.5f);
    // With neither a duration nor keys the length is 0, and the animation still loads.
    EXPECT_FLOAT_EQ(data->FindAnimation("still")->durationSeconds, 0.0f);
    // A null name in an attachment key becomes an empty string, the same value as a slot that
    // shows nothing.
    EXPECT_EQ(data->FindAnimation("run_Item")->slots[0].keys[1].attachment, "");
}

// The last key is sought over bones and events together: the rotate key ends at 0.4 and the event
// at 0.7, so the duration is 0.7.
TEST(SkeletonLoader, DurationDefaultsToTheLastKey) {
    auto data = SkeletonLoader::Parse(
        R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"root":{"rotate":[{"time":0.4,"angle":1}]}},
            "events":[{"time":0.7,"name":"Step"}]}}})",
        "rig.json");
    EXPECT_FLOAT_EQ(data->FindAnimation("a")->durationSeconds, 0.7f);
}

// The expected field is the innermost key at fault, or the unknown name itself when an object key
// refers to a missing slot or bone, as with "ghost". A document that is not an object has no field
// to name. Order matters too: a parent must be listed before its child, and key times may not go
// backwards.
TEST(SkeletonLoader, RefusesBadContentNamingFileAndField) {
    struct Case {
        const char* json;
        const char* field;
    };
    const Case cases[] = {
        {R"([])", ""},
        {R"({"bones": 3})", "bones"},
        {R"({"bones": []})", "bones"},
        {R"({"bones": [{"x": 1}]})", "name"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "name"},
        {R"({"bones": [{"name": "b", "parent": "a"}, {"name": "a"}]})", "parent"},
        {R"({"bones": [{"name": "a", "rotation": "90"}]})", "rotation"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "nope"}]})", "bone"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})", "color"},
        {R"({"bones": [{"name": "a"}], "skins": {"x": {"nope": {}}}})", "nope"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "skins": {"x": {"s": {"q": {}}}}})",
         "region"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"x": {"s": {"q": {"region": "r", "width": 0}}}}})", "width"},
        {R"({"bones": [{"name": "a"}], "animations": {"r": {"bones": {"ghost": {}}}}})", "ghost"},
        {R"({"bones": [{"name": "a"}], "animations": {"r": {"bones": {"a": {"rotate":
             [{"time": 0.5}, {"time": 0.2}]}}}}})", "time"},
        {R"({"bones": [{"name": "a"}], "animations": {"r": {"events": [{"time": -1, "name": "Step"}]}}})", "time"},
        {R"({"bones": [{"name": "a"}], "animations": {"r": {"events": [{"time": 1}]}}})", "name"},
        {R"({"bones": [{"name": "a"}], "animations": {"r": {"duration": 0.5, "events": [{"time": 1, "name": "E"}]}}})",
         "duration"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "animations": {"r": {"slots": {"s": {"attachment": [{"time": 0}]}}}}})", "name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            SkeletonLoader::Parse(c.json, "hero.json");
            // Reached when Parse returns normally, so a document that is wrongly accepted fails
            // the test under its own trace.
            ADD_FAILURE() << "accepted";
        } catch (const LoadError& error) {
            EXPECT_EQ(error.file(), "hero.json");
            EXPECT_EQ(error.field(), c.field);
        }
    }
}

// Broken JSON syntax must surface as LoadError and not as the parser's own exception, so callers
// have one type to catch. For a missing file the message must contain its name.
TEST(SkeletonLoader, RefusesUnreadableFiles) {
    EXPECT_THROW(SkeletonLoader::Parse("{ not json", "hero.json"), LoadError);
    test::TemporaryFolder folder;
    try {
        SkeletonLoader::LoadFile((folder / "missing.json").string());
        ADD_FAILURE() << "accepted";
    } catch (const LoadError& error) {
        EXPECT_NE(std::string(error.what()).find("missing.json"), std::string::npos);
    }
}

}  // namespace
}  // namespace gv
