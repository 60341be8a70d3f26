/*
 * Finds item templates that load but would not work in play, and returns the problems as lines of
 * text. CheckAll collects the template names from the folder and hands each to CheckTemplate,
 * which builds the template in a scratch world and runs both checks on the finished tree. The
 * terminal check builds a further scratch world for the item template that a terminal names. Both
 * checks append to the caller's list, while load errors add no line here.
 */
#include "game/World/Items/ItemTemplateCheck.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/Core/GameObject.h"
#include "engine/Core/LoadError.h"
#include "engine/Core/ObjectTemplate.h"
#include "engine/Core/ObjectTreeBuilder.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Rigidbody2D.h"
#include "game/World/Items/ItemBase.h"
#include "game/World/Items/Terminal.h"

namespace {

// Builds the template in a world of its own, never woken, and shows it to `inspect`. A template that
// does not build is the template check's to report; here it is only skipped.
void InspectAsleep(const gv::ObjectTemplate& stored, const std::function<void(gv::GameObject&)>& inspect) {
    // The built objects last only until this function returns, so `inspect` must copy what it
    // needs and keep no pointer to them.
    gv::World scratch;
    scratch.BeginConstruction();
    gv::ObjectTreeBuilder builder(scratch, stored.file());
    try {
        gv::GameObject* root = builder.BuildRoot(stored.root(), nullptr);
        builder.ResolveReferences();
        inspect(*root);
    } catch (const gv::LoadError&) {
    }
    // Reached after a caught load error too, so a partly built tree is discarded in the same way
    // as a whole one.
    builder.DiscardBuilt();
    // The objects go with the scratch world; closing the construction would wake them.
}

std::string Where(const gv::ObjectTemplate& stored, const gv::GameObject& object) {
    return stored.file() + ": object '" + object.name() + "': ";
}

void CheckItemsHaveBodies(const gv::ObjectTemplate& stored, gv::GameObject& root, std::vector<std::string>& problems) {
    std::vector<ItemBase*> items;
    root.GetComponentsInChildren(items, true);
    for (ItemBase* item : items) {
        // Looks on the item's own object because ItemBase::Awake takes the body from there, not
        // from a parent or child.
        if (!item->gameObject().GetComponent<gv::Body>())
            problems.push_back(Where(stored, item->gameObject()) + std::string(item->TypeName()) + " has no Rigidbody2D");
    }
}

void CheckTerminals(const gv::ObjectTemplate& stored, gv::GameObject& root, std::vector<std::string>& problems) {
    std::vector<Terminal*> terminals;
    root.GetComponentsInChildren(terminals, true);
    for (Terminal* terminal : terminals) {
        const std::string where = Where(stored, terminal->gameObject()) + "Terminal: ";
        // In play a terminal without a spot hangs its items from itself; here it is still
        // reported.
        if (!terminal->spot()) {
            problems.push_back(where + "no spot (m_content) set");
        } else if (!terminal->spot()->GetComponent<gv::Collider2D>()) {
            // A docked item is out of the simulation: the hands find it only through its spot.
            problems.push_back(where + "its spot '" + terminal->spot()->name() + "' has no collider to take the item by");
        }
        // Runs whatever the spot check found, so one terminal can add a line for its spot and
        // another for its template.
        if (terminal->itemTemplate().IsNone()) {
            problems.push_back(where + "no item template (m_itemPfb) set");
            continue;
        }
        const gv::ObjectTemplate* item = gv::Resources::FindTemplate(terminal->itemTemplate().name());
        if (!item) continue;  // a missing template fails the field itself
        InspectAsleep(*item, [&](gv::GameObject& itemRoot) {
            // Terminal::CreateItem reads the body from the root object it gets back, so a body on
            // a child does not count.
            if (!itemRoot.GetComponent<ItemBase>() || !itemRoot.GetComponent<gv::Body>())
                problems.push_back(where + "item template '" + item->name() + "' is not an item with a body at its root");
        });
    }
}

}  // namespace

std::vector<std::string> ItemTemplateCheck::CheckTemplate(std::string_view name) {
    std::vector<std::string> problems;
    const gv::ObjectTemplate* stored = nullptr;
    try {
        stored = gv::Resources::FindTemplate(name);
    } catch (const gv::LoadError&) {
        return problems;  // unreadable: the template check reports it
    }
    if (!stored) return problems;
    InspectAsleep(*stored, [&](gv::GameObject& root) {
        CheckItemsHaveBodies(*stored, root, problems);
        CheckTerminals(*stored, root, problems);
    });
    return problems;
}

std::vector<std::string> ItemTemplateCheck::CheckAll() {
    std::vector<std::string> names;
    const std::filesystem::path folder = gv::Resources::PathOf("templates");
    std::error_code error;
    // With the error code passed in, a missing folder gives an empty loop, and so no problems,
    // instead of an exception.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::filesystem::path relative = std::filesystem::relative(entry.path(), folder);
        // A file items/bomb.json under the folder becomes the name items/bomb, with forward
        // slashes on every platform.
        relative.replace_extension();
        names.push_back(relative.generic_string());
    }
    // Directory order is unspecified; sorting keeps the report in the same order from run to run.
    std::sort(names.begin(), names.end());
    std::vector<std::string> problems;
    for (const std::string& name : names) {
        for (std::string& problem : CheckTemplate(name)) problems.push_back(std::move(problem));
    }
    return problems;
}
