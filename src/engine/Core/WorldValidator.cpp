/*
 * Audits the lifecycle flags and scheduling lists of a world and returns each broken rule as a
 * line of text, without changing the world. A first pass counts how often each component owned by
 * an object stands in the update list and in the start queue. That table then serves the later
 * checks twice: as counts to compare with the flags, and as the test of whether a listed pointer
 * still belongs to a live component.
 */
#include "engine/Core/WorldValidator.h"

#include "engine/Core/World.h"

namespace gv {

std::vector<std::string> WorldValidator::Problems(const World& world) {
    std::vector<std::string> problems;
    // Counting comes first because it gives every component an entry; the `at` below would throw
    // for one without.
    const EntryCounts counts = CountEntries(world, problems);
    CheckUpdateOrder(world, counts, problems);
    for (const auto& object : world.m_objects) {
        for (const auto& component : object->components()) {
            CheckComponent(*object, *component, counts.at(component.get()), problems);
        }
    }
    return problems;
}

WorldValidator::EntryCounts WorldValidator::CountEntries(const World& world, std::vector<std::string>& problems) {
    EntryCounts counts;
    for (const auto& object : world.m_objects) {
        for (const auto& component : object->components()) counts.emplace(component.get(), Entries{});
    }
    // An entry that is none of the live components points at one that is gone.
    for (const Component* entry : world.m_updateList) {
        const auto found = counts.find(entry);
        // The stale pointer is compared but never followed, which is why the message cannot name
        // the component.
        if (found == counts.end()) problems.push_back("the update list holds a component that is gone");
        else ++found->second.update;
    }
    for (const Component* entry : world.m_startQueue) {
        const auto found = counts.find(entry);
        if (found == counts.end()) problems.push_back("the start queue holds a component that is gone");
        else ++found->second.start;
    }
    return counts;
}

void WorldValidator::CheckUpdateOrder(const World& world, const EntryCounts& counts, std::vector<std::string>& problems) {
    // Neighbours are enough: orders 0, 5, 3 give one problem, for the pair 5 and 3. A pair with a
    // gone component is skipped, since its order could not be read.
    for (size_t i = 1; i < world.m_updateList.size(); ++i) {
        const Component* before = world.m_updateList[i - 1];
        const Component* after = world.m_updateList[i];
        if (!counts.count(before) || !counts.count(after)) continue;
        if (before->m_executionOrder > after->m_executionOrder) {
            problems.push_back(std::string(after->TypeName()) + " is updated after " + std::string(before->TypeName()) +
                               " against their execution order");
        }
    }
}

void WorldValidator::CheckComponent(const GameObject& object, const Component& c, const Entries& entries,
                                    std::vector<std::string>& problems) {
    // Rules of the form "if A then B" are written `!A || B`, so a rule whose condition does not
    // apply passes.
    auto require = [&](bool rule, std::string_view broken) {
        if (!rule) problems.push_back(object.name() + "/" + std::string(c.TypeName()) + ": " + std::string(broken));
    };
    const bool active = object.activeInHierarchy();
    require(c.m_gameObject == &object, "belongs to another object");
    // CheckUpdateOrder compares the cached value, so its answer depends on this rule.
    require(c.m_executionOrder == c.ExecutionOrder(), "its cached execution order is stale");
    require(!object.IsDestroying() || c.m_destroying, "lives on an object being destroyed");
    require(!c.m_destroying || !c.m_enableCalled, "destroyed without OnDisable");
    require(!c.m_enableCalled || c.m_awoken, "enabled before Awake");
    require(!c.m_enableCalled || (c.m_enabled && active), "disabled or inactive without OnDisable");
    require(c.m_destroying || !c.m_awoken || !c.m_enabled || !active || c.m_enableCalled,
            "enabled and active without OnEnable");
    require(!c.m_started || c.m_awoken, "started before Awake");
    require(!c.m_inStartQueue || !c.m_started, "queued to start after it started");
    require(!c.m_enableCalled || c.m_started || c.m_inStartQueue, "enabled but never queued to start");
    require(!c.m_inUpdateList || c.m_started, "updated without Start");
    // Components switched off, and those that use no frame hook, leave the update list.
    require(!c.m_started || c.m_destroying || c.m_inUpdateList || !c.m_enableCalled ||
                c.m_unusedHooks == Component::kNoFrameHooks,
            "started but not updated");
    // A set flag demands exactly one entry: a component listed twice counts 2 and fails even
    // though its flag is set.
    require(entries.update == (c.m_inUpdateList ? 1 : 0), "its update-list flag disagrees with the update list");
    require(entries.start == (c.m_inStartQueue ? 1 : 0), "its start-queue flag disagrees with the start queue");
}

}  // namespace gv
