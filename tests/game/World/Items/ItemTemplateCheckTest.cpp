/*
 * Writes small templates into a temporary asset folder and runs the item template check over them,
 * first on two sound ones by name and then on the whole folder. Each faulty template breaks a rule
 * of its own, and the test looks for a message that names both the file and the fault.
 */
#include "game/World/Items/ItemTemplateCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/TempAssets.h"
#include "game/GameComponents.h"

namespace {

// The sound item: body and item component sit on the same object.
const char* kRock = R"({"name": "Rock", "components": [{"type": "Rigidbody2D"}, {"type": "ThrowableItem"}]})";

// Without the spot only the m_content field is dropped; the child named Spot stays, so the check
// must go by the field and not by the child. The item name goes into the JSON unescaped, so it
// must hold no quotes or backslashes.
std::string TerminalOf(const std::string& item, bool withSpot = true) {
    return R"({"name": "Dispenser", "components": [{"type": "Terminal", "fields": {"m_itemPfb": ")" + item + "\"" +
           (withSpot ? R"(, "m_content": "Dispenser/Spot")" : "") +
           R"(}}], "children": [{"name": "Spot", "components": [{"type": "BoxCollider2D", "fields": {"isTrigger": true}}]}]})";
}

TEST(ItemTemplateCheckTest, NamesItemsWithoutBodiesAndTerminalsThatCannotHandOutAnItem) {
    TempAssets assets;
    gv::RegisterEngineComponents();
    RegisterGameComponents();
    assets.Write("templates/Rock.json", kRock);
    // The item sits on a child, which shows that the check looks below the root object.
    assets.Write("templates/Crate.json", R"({"name": "Crate", "children": [{"name": "Lid", "components": [{"type": "BasicItem"}]}]})");
    // A body without an item component: no fault in itself, but nothing a terminal can hand out.
    assets.Write("templates/Post.json", R"({"name": "Post", "components": [{"type": "Rigidbody2D"}]})");
    assets.Write("templates/RockTerminal.json", TerminalOf("Rock"));
    assets.Write("templates/PostTerminal.json", TerminalOf("Post"));
    assets.Write("templates/LooseTerminal.json", TerminalOf("Rock", false));
    assets.Write("templates/BareTerminal.json", R"({"name": "Dispenser", "components": [{"type": "Terminal", "fields": {"m_itemPfb": "Rock", "m_content": "Dispenser/Spot"}}], "children": [{"name": "Spot"}]})");
    assets.Write("templates/EmptyTerminal.json", R"({"name": "Dispenser", "components": [{"type": "Terminal"}]})");

    EXPECT_TRUE(ItemTemplateCheck::CheckTemplate("Rock").empty());
    EXPECT_TRUE(ItemTemplateCheck::CheckTemplate("RockTerminal").empty());
    const std::vector<std::string> problems = ItemTemplateCheck::CheckAll();
    // Both texts must occur in the same message, so a fault reported against another file does not
    // count.
    auto mentions = [&](const std::string& file, const std::string& text) {
        for (const std::string& p : problems) {
            if (p.find(file) != std::string::npos && p.find(text) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(mentions("Crate.json", "object 'Lid': BasicItem has no Rigidbody2D"));
    EXPECT_TRUE(mentions("PostTerminal.json", "item template 'Post' is not an item with a body"));
    EXPECT_TRUE(mentions("LooseTerminal.json", "no spot"));
    EXPECT_TRUE(mentions("BareTerminal.json", "its spot 'Spot' has no collider"));
    EXPECT_TRUE(mentions("EmptyTerminal.json", "no item template"));
    // One more than the five looked for above; EmptyTerminal lacks a spot as well as an item. The
    // exact count also catches false reports on sound templates.
    EXPECT_EQ(problems.size(), 6u) << ::testing::PrintToString(problems);
}

}  // namespace
