/*
 * Collects unknown art names while a check object is alive: checks nest as a stack linked through
 * m_outer, and only the innermost one receives reports.
 */
#include "engine/Core/ArtNameCheck.h"

#include <utility>

#include "engine/Core/LoadError.h"

namespace gv {

namespace {
ArtNameCheck* g_open = nullptr;
}  // namespace

ArtNameCheck::ArtNameCheck(Lookup known) : m_known(std::move(known)), m_outer(g_open) { g_open = this; }

ArtNameCheck::~ArtNameCheck() { g_open = m_outer; }

bool ArtNameCheck::IsOpen() { return g_open != nullptr; }

void ArtNameCheck::Examine(const std::string& file, const std::string& objectPath, const std::string& field,
                           const std::string& name) {
    ArtNameCheck* check = g_open;
    // An empty Lookup turns the check off, since calling an empty std::function would throw.
    if (!check || name.empty() || !check->m_known || check->m_known(name)) return;
    std::string message =
        LoadError(file, objectPath, field, "no sprite named '" + name + "' in the art atlas").what();
    if (check->m_reported.insert(message).second) check->m_problems.push_back(std::move(message));
}

}  // namespace gv
