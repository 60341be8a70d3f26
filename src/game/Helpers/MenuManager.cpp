/*
 * Opens the menu and asks a new player one question. Awake fetches the pop-up dialog, Start shows
 * it if the progress is not yet initiated, and the answer returns later through ResultCallback,
 * which stores and saves it. The store name lookup is separate and uses no menu state.
 */
#include "game/Helpers/MenuManager.h"

#include <array>
#include <utility>

#include "engine/Core/Reflector.h"
#include "engine/Platform/InstallerPackage.h"
#include "game/Common/GVDebug.h"
#include "game/GVData/Context.h"
#include "game/Services/Analytics/AnalyticsEvents.h"
#include "game/Services/Analytics/MyAnalytics.h"
#include "game/UI/Dialogs/DialogSystem.h"
#include "game/UI/Dialogs/PopupDialog.h"

namespace {

// The size is fixed at 13 and must follow the rows. Too many rows do not compile; too few leave
// empty pairs at the end, and an empty installer name would match one and return an empty store
// name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kStores = {{
    {"com.android.vending", "Google Play"},
    {"com.amazon.venezia", "Amazon Appstore"},
    {"com.sec.android.app.samsungapps", "Samsung Galaxy Apps"},
    {"com.huawei.appmarket", "Huawei"},
    {"com.xiaomi.market", "Xiaomi"},
    {"com.oppo.market", "Oppo"},
    {"com.lenovo.leos.appstore", "Lenovo"},
    {"com.asus.appmarket", "Asus"},
    {"com.nvidia.nvgamestore", "Nvidia"},
    {"com.microsoft.windowsstore", "Windows Store"},
    {"com.apple.appstore", "Apple App Store"},
    {"ru.vk.store", "RuStore"},
    {"com.zing.zalo", "Zalo"},
}};

}  // namespace

void MenuManager::Reflect(gv::Reflector& r) {
    r.Field("m_titleKey", m_titleKey);
    r.Field("m_contextKey", m_contextKey);
}

void MenuManager::Awake() {
    MyAnalytics::LogEvent(AnalyticsEvents::EVENT_MENU_LOAD);
    // Called for its effect alone; the result is not needed here.
    Context::Instance();
    DialogSystem* system = DialogSystem::Instance();
    m_popupDialog = system ? system->GetDialog<PopupDialog>() : nullptr;
}

void MenuManager::Start() { TryFirstStart(); }

void MenuManager::TryFirstStart() {
    Context* context = Context::Instance();
    // Initiated is set only after an answer, so a menu left with the question open does not mark
    // the progress.
    if (!context || context->Progress().Initiated()) return;
    PopupDialog* popup = m_popupDialog.Get();
    if (!popup) {
        GVDebug::LogError(*this, "there is no pop-up dialog for the first-start question");
        return;
    }
    // The answer may come after the menu is gone, so the callback holds a Ref and checks it
    // instead of keeping a bare pointer.
    gv::Ref<MenuManager> self(this);
    popup->ShowLocalized(m_titleKey, m_contextKey, DialogAction::Yes | DialogAction::No, [self](DialogAction action) {
        if (MenuManager* menu = self.Get()) menu->ResultCallback(action);
    });
}

void MenuManager::ResultCallback(DialogAction action) {
    Context* context = Context::Instance();
    if (!context) return;
    context->Progress().GetSettings().blood = action == DialogAction::Yes;
    context->Progress().SetInitiated();
    // Saved last, so the choice and the mark that it was made are written together.
    context->Save();
}

std::string MenuManager::GetStoreName(std::string_view installerPackage) {
    for (const auto& [package, store] : kStores) {
        // The whole name must match, letter case included; a longer name that merely starts with a
        // listed package gives "Unknown".
        if (package == installerPackage) return std::string(store);
    }
    return "Unknown";
}

std::string MenuManager::GetStoreName() { return GetStoreName(gv::InstallerPackageName()); }
