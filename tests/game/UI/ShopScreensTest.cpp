// The character window, the shop, the relics gallery, the chest dialog and cloud save from the
// shipped dialogs in a real world: taps land where the screen shows their labels.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Layers.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Input/VirtualInput.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Tween/TweenEngine.h"
#include "engine/UI/Button.h"
#include "engine/UI/InterfaceReport.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollView.h"
#include "engine/UI/Text.h"
#include "engine/UI/UISystem.h"
#include "game/Audio/AudioManager.h"
#include "game/GVData/Context.h"
#include "game/GVData/GDataFormat.h"
#include "game/GameComponents.h"
#include "game/Localization/LocalizationManager.h"
#include "game/Mail/Mail.h"
#include "game/Messenger/Messenger.h"
#include "game/UI/Dialogs/CharacterDialog.h"
#include "game/UI/Dialogs/ChestDialog.h"
#include "game/UI/Dialogs/CloudDialog.h"
#include "game/UI/Dialogs/DialogSystem.h"
#include "game/UI/Dialogs/RelicsDialog.h"
#include "game/UI/Dialogs/ShopDialog.h"
#include "game/UI/Dialogs/Toast.h"
#include "game/Player/PlayerSkinSetup.h"
#include "game/World/Environment/Chest.h"
#include "engine/Core/Instantiate.h"
#include "game/UI/RelicItem.h"
#include "game/UI/ScaleScrollRect.h"
#include "game/UI/Selector.h"
#include "game/UI/ShopItem.h"
#include "game/UI/SnapScrollRect.h"
#include "game/UI/TrailPreview.h"
#include "game/UI/GameScreensFixture.h"

namespace {

// Works through the buying, dressing, relic, chest and cloud screens by their labels and compares
// the live progress, the progress file and the messages sent. An observer counts messages by name
// in m_events from SetUp to TearDown, and tests clear that map right before the action they count.
// Progress is changed through the context, before a scene loads or while it runs, to check that
// screens pick up both. SavedProgress flushes pending saves before reading the file, so what it
// returns is what a restart would find.
class ShopScreensTest : public GameScreensFixture {
protected:
    void SetUp() override {
        GameScreensFixture::SetUp();
        Context::Data().SetInitiated();
        // A name not seen before starts at zero in the map, so its first message counts as one.
        Messenger::SetObserver([this](std::string_view name, Messenger::Args) { ++m_events[std::string(name)]; });
    }
    void TearDown() override {
        // The observer holds a pointer to this fixture. Left in place, it would write into a
        // destroyed object at the next message.
        Messenger::SetObserver(nullptr);
        GameScreensFixture::TearDown();
    }
    // Reads the file back as progress. A failed flush is recorded as a test failure, but the
    // reading still goes on.
    static GVData::GData SavedProgress() {
        EXPECT_TRUE(Context::Instance()->FlushSaves()) << "the save reaches the disk";
        std::ifstream in(SaveUtils::ResolvePath(Context::DataPath));
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A fresh GData is handed in, so nothing of the live progress can slip into the result and
        // hide a missing field.
        return GVData::GDataFormat::Read(text, GVData::GData{});
    }
    // Takes the price from the live catalogue, so the tests follow a price change; an unknown name
    // gives -1.
    static int32_t HeadPrice(const std::string& name) {
        for (const auto& head : Context::Instance()->PlayerViewData().heads) {
            if (head.name == name) return head.price;
        }
        return -1;
    }
    static int32_t TrailPrice(const std::string& name) {
        for (const auto& trail : Context::Instance()->PlayerViewData().trails) {
            if (trail.name == name) return trail.price;
        }
        return -1;
    }
    // Returns the raw text without flushing first; a file that can't be opened gives an empty
    // string.
    static std::string SavedProgressText(const std::filesystem::path& file) {
        std::ifstream in(file);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Looks the name up without adding it, so a message that was never sent counts as zero.
    int Count(const std::string& event) const {
        auto found = m_events.find(event);
        return found == m_events.end() ? 0 : found->second;
    }

    std::map<std::string, int> m_events;
};

// Counts the parents too: a button switched on inside a hidden panel is not visible, and neither
// is a null one.
bool Visible(const gv::Button* button) { return button && button->gameObject().activeInHierarchy(); }

TEST_F(ShopScreensTest, TheCharacterWindowPricesTheLockedPartsAndBuysThemOnlyWithEnoughCoins) {
    // Just the head and the trail are locked parts in this draft, so the body and legs add nothing
    // to the price.
    const int32_t price = HeadPrice("ninja") + TrailPrice("dino");
    // The short purse has to come first: its round expects unchanged progress and no file, and the
    // second round's purchase would break both.
    for (const int32_t coins : {price - 1, price}) {
        SCOPED_TRACE(coins);
        Context::Data().GetMain().coins = coins;
        Load("Menu");
        Tap("Character");
        CharacterDialog* window = Dialog<CharacterDialog>();
        ASSERT_TRUE(window->IsActive());
        EXPECT_TRUE(Visible(window->transform().Find("Panel/Apply")->gameObject().GetComponent<gv::Button>()))
            << "everything worn is owned: only the apply button";
        EXPECT_FALSE(window->transform().Find("Panel/Buy")->gameObject().activeSelf());
        // Eight steps lead from the worn head to ninja.
        for (int step = 0; step < 8; ++step) Tap("Head next", 1);
        Tap("Trail previous", 1);  // stepping left from the first name shows the last
        EXPECT_EQ(window->headSelector()->CurrentValue(), "ninja");
        EXPECT_EQ(window->trailSelector()->CurrentValue(), "dino");
        const auto* priceText = window->transform().Find("Panel/Buy/Price")->gameObject().GetComponent<gv::Text>();
        EXPECT_EQ(priceText->text, std::to_string(price));
        // A copy, not a reference, so it keeps the state before the tap for both outcomes.
        const GVData::GData before = Context::Data();
        // Drops the messages sent while loading and choosing, so only those of the purchase are
        // counted.
        m_events.clear();
        Tap("Buy");
        if (coins < price) {
            EXPECT_EQ(Context::Data(), before) << "too few coins: the buy takes nothing";
            EXPECT_TRUE(window->IsActive());
            // Nothing has been saved so far, so the mere existence of the file would show that the
            // refused purchase saved.
            EXPECT_FALSE(std::filesystem::exists(SaveUtils::ResolvePath(Context::DataPath)));
            // The refused purchase leaves the window open, so it is closed by hand before the next
            // round loads the menu again.
            window->HideImmediately();
            continue;
        }
        const GVData::GData& after = Context::Data();
        // The purse held exactly the price, so zero shows both parts were charged, and charged
        // once.
        EXPECT_EQ(after.GetMain().coins, 0);
        EXPECT_EQ(after.GetMain().unlockedSkin.heads.back(), "ninja");
        EXPECT_EQ(after.GetMain().unlockedSkin.trails.back(), "dino");
        // The worn body was owned already and must not be added to the list a second time.
        EXPECT_EQ(after.GetMain().unlockedSkin.bodies.size(), before.GetMain().unlockedSkin.bodies.size());
        // The parts are in the order head, body, legs, trail; the two that weren't changed keep
        // their punk look.
        EXPECT_EQ(after.GetSkin(), (GVData::Skin{"ninja", "punk", "punk", "dino"}));
        EXPECT_EQ(SavedProgress(), after) << "bought and applied are saved";
        // One message for the whole look, although two parts changed.
        EXPECT_EQ(Count("OnPlayerSkinSelected"), 1);
        EXPECT_FALSE(window->IsActive()) << "the window closes with the look applied";
    }
}

TEST_F(ShopScreensTest, TheCharacterWindowForgetsItsDraftAndShowsTheSavedLookOnOpening) {
    Load("Menu");
    Tap("Character");
    CharacterDialog* window = Dialog<CharacterDialog>();
    // Changes only the draft in the window; the saved body has to survive the Back tap.
    Tap("Body next", 1);
    Tap("Back");
    EXPECT_EQ(Context::Data().GetSkin().body, "punk") << "closing keeps the saved look";
    // Four different names, so a selector that showed another part's value would be noticed.
    Context::Data().SetSkin({"red", "shaman", "girl", "racer"});  // a look set elsewhere (a cloud load)
    Tap("Character");
    EXPECT_EQ(window->headSelector()->CurrentValue(), "red");
    EXPECT_EQ(window->bodySelector()->CurrentValue(), "shaman");
    EXPECT_EQ(window->legsSelector()->CurrentValue(), "girl");
    EXPECT_EQ(window->trailSelector()->CurrentValue(), "racer");
    EXPECT_TRUE(window->transform().Find("Panel/Stage/Trail")->gameObject().GetComponent<TrailPreview>()->shown())
        << "the racer's trail streams behind the figure";
}

TEST_F(ShopScreensTest, ALookAppliedWhileALevelRunsRedressesTheCharacterThere) {
    // Enough for the head alone, so the purchase works only if the trail is recognised as owned.
    Context::Data().GetMain().coins = HeadPrice("red");
    Load("Game");
    Frames(30);
    auto* look = m_world->FindObjectOfType<PlayerSkinSetup>();
    ASSERT_NE(look, nullptr);
    // Confirms the starting look, so that the change to red below means something.
    ASSERT_EQ(look->worn().head, "punk");
    Dialog<CharacterDialog>()->Show();
    Frames(20);
    Tap("Head next", 1);
    Tap("Trail next", 1);
    // Added to the progress behind the window's back while its draft is already chosen, so the
    // window has to be told to work out the price again on the next line.
    Context::Data().GetMain().unlockedSkin.trails.push_back("red");  // the trail is owned already
    Dialog<CharacterDialog>()->UpdateAvailable();
    Tap("Buy");
    // Looked up again after the purchase, so the checks do not depend on the old pointer surviving
    // the change of clothes.
    look = m_world->FindObjectOfType<PlayerSkinSetup>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->worn(), (GVData::Skin{"red", "punk", "punk", "red"}));
    ASSERT_NE(look->trail(), nullptr);
    // The trail object carries the part's name, which tells the new trail from the one worn
    // before.
    EXPECT_EQ(look->trail()->name(), "Trail_red");
    EXPECT_EQ(Context::Data().GetMain().coins, 0);
}

// Every look of the catalogue, stepped to in the window while a level runs, shows its trail behind
// the figure, is paid for whole and is worn there at once, with its own trail.
TEST_F(ShopScreensTest, EveryLookIsPreviewedBoughtAndWornWithItsTrail) {
    const auto& heads = Context::Instance()->PlayerViewData().heads;
    // Pins the size of the catalogue, so the loop below can't pass by running over an empty or
    // shortened list.
    ASSERT_EQ(heads.size(), 10u);
    Load("Game");
    Frames(30);
    CharacterDialog* window = Dialog<CharacterDialog>();
    const auto* trailPreview = window->transform().Find("Panel/Stage/Trail")->gameObject().GetComponent<TrailPreview>();
    // Starts at 1 because the first look is owned from the start: nine looks bought plus that one
    // give the ten trails checked at the end.
    for (size_t look = 1; look < heads.size(); ++look) {
        const std::string& name = heads[look].name;
        SCOPED_TRACE(name);
        // The four parts of a look share its name and its price.
        Context::Data().GetMain().coins = 4 * heads[look].price;
        // The window opens on the look worn at that moment, which is the one bought in the round
        // before.
        window->Show();
        Frames(20);  // the window has come in
        // One step on each selector is therefore enough to move the whole figure on to the next
        // look.
        for (const char* part : {"Head next", "Body next", "Legs next", "Trail next"}) Tap(part, 1);
        EXPECT_TRUE(trailPreview->shown());
        Tap("Buy");
        // The purse was filled with four times the price, so a part left unpaid would leave coins
        // behind.
        EXPECT_EQ(Context::Data().GetMain().coins, 0);
        auto* worn = m_world->FindObjectOfType<PlayerSkinSetup>();
        ASSERT_NE(worn, nullptr);
        EXPECT_EQ(worn->worn(), (GVData::Skin{name, name, name, name}));
        ASSERT_NE(worn->trail(), nullptr);
        EXPECT_EQ(worn->trail()->name(), "Trail_" + name);
    }
    EXPECT_EQ(Context::Data().GetMain().unlockedSkin.trails.size(), heads.size());
}

TEST_F(ShopScreensTest, AShopWareIsPaidForOnceAndTooFewCoinsTakeNothing) {
    const std::vector<GVData::ShopItemData>& wares = Context::Instance()->ShopViewData().items;
    ASSERT_GE(wares.size(), 2u);
    const GVData::ShopItemData& ware = wares[0];
    Context::Data().UnlockItem(wares[1].id);  // owned before the shop first opened
    // One coin short of the price, the closest case that must still be refused.
    Context::Data().GetMain().coins = ware.price - 1;
    Load("Menu");
    Tap("Shop");
    ShopDialog* shop = Dialog<ShopDialog>();
    // The tiles must match the wares before two of them are taken by index.
    ASSERT_EQ(shop->items().size(), wares.size());
    const ShopItem& tile = *shop->items()[0];
    const ShopItem& owned = *shop->items()[1];
    EXPECT_TRUE(owned.isPurchased());
    // The buy button's object name contains the ware's id, which gives each tile its own label to
    // tap and its own path here.
    EXPECT_FALSE(owned.transform().Find("Buy " + owned.id())->gameObject().GetComponent<gv::Button>()->interactable);
    EXPECT_TRUE(owned.transform().Find("Buy " + owned.id() + "/Owned")->gameObject().activeSelf());

    EXPECT_TRUE(tile.transform().Find("Short")->gameObject().activeSelf()) << "the tile says the coins do not reach";
    Tap("Buy " + ware.id);
    EXPECT_FALSE(tile.isPurchased());
    EXPECT_EQ(Context::Data().GetMain().coins, ware.price - 1);
    // The ware unlocked at the start was only set in memory, so a file here could only come from
    // the refused purchase.
    EXPECT_FALSE(std::filesystem::exists(SaveUtils::ResolvePath(Context::DataPath)));

    // (price - 1) + (price + 1) = 2 x price. With a single price in the purse, a second press
    // would fail for lack of coins and prove nothing.
    Context::Data().AddCoins(ware.price + 1);  // now 2 x price
    // The tile follows the coins at once, with no frame run and without reopening the shop.
    EXPECT_FALSE(tile.transform().Find("Short")->gameObject().activeSelf());
    // Cleared after the coins were added, so whatever that sent stays out of the counts below.
    m_events.clear();
    Tap("Buy " + ware.id);
    gv::Button* buy = tile.transform().Find("Buy " + ware.id)->gameObject().GetComponent<gv::Button>();
    // Calls the click handler itself and so goes past the button's interactable state; the
    // purchase code has to refuse on its own.
    buy->onClick.front()();  // a second press, as a stuck key would
    // 2 x price less one price: the second press took nothing.
    EXPECT_EQ(Context::Data().GetMain().coins, ware.price);
    EXPECT_TRUE(Context::Data().ContainsItem(ware.id));
    // The live progress alone would not show that the purchase was also written to the file.
    EXPECT_TRUE(SavedProgress().ContainsItem(ware.id));
    EXPECT_FALSE(buy->interactable);
    EXPECT_FALSE(tile.transform().Find("Buy " + ware.id + "/Price")->gameObject().activeSelf());
    EXPECT_EQ(Count("OnCoinValueChanged"), 2);
    EXPECT_EQ(Count("OnItemUnlocked"), 1);
}

// A real drag is played frame by frame, because the settling starts only once the finger is
// lifted.
TEST_F(ShopScreensTest, TheShopCarouselGrowsTheMiddleWareAndSettlesOnOneWhenLetGo) {
    Load("Menu");
    Tap("Shop");
    ShopDialog* shop = Dialog<ShopDialog>();
    gv::GameObject& wares = shop->transform().Find("Panel/Wares")->gameObject();
    auto* snap = wares.GetComponent<SnapScrollRect>();
    auto* content = wares.GetComponent<gv::ScrollView>()->content.Get();
    const gv::RectTransform& view = *wares.GetComponent<gv::RectTransform>();
    // A drag across a third of a ware and a slow release.
    const gv::Vec2 start = view.canvasRect().center();
    std::vector<gv::PointerEvent> drag{{.phase = gv::PointerPhase::Down, .positionPixels = start}};
    Frame(drag);
    // Ten moves of 14 pixels each carry the content 140 pixels to the left.
    for (int k = 1; k <= 10; ++k) {
        Frame({{.phase = gv::PointerPhase::Move, .positionPixels = start - gv::Vec2{14.0f * static_cast<float>(k), 0.0f}}});
    }
    // The finger then rests for ten frames, so the release carries no speed and the carousel
    // settles from where it was left.
    for (int k = 0; k < 10; ++k) Frame({{.phase = gv::PointerPhase::Move, .positionPixels = start - gv::Vec2{140.0f, 0.0f}}});
    Frame({{.phase = gv::PointerPhase::Up, .positionPixels = start - gv::Vec2{140.0f, 0.0f}}});
    Frames(120);
    const int32_t nearest = snap->GetNearestElement();
    // Compared exactly, so stopping merely close to the ware's position is not enough.
    EXPECT_EQ(content->anchoredPosition, snap->positions()[static_cast<size_t>(nearest)]) << "settled exactly on a ware";
    EXPECT_FALSE(snap->settling());
    // The ware in the middle is full size; its neighbours are smaller.
    const size_t middle = content->transform().childCount() - 1 - static_cast<size_t>(nearest);
    for (size_t k = 0; k < content->transform().childCount(); ++k) {
        const float scale = content->transform().GetChild(k)->localScale().x;
        if (k == middle) EXPECT_FLOAT_EQ(scale, 1.0f);
        else EXPECT_LT(scale, 0.95f) << "ware " << k;
    }
}

TEST_F(ShopScreensTest, TheRelicsGalleryShowsEveryRelicFoundOrLocked) {
    const std::vector<GVData::RelicItemData>& relics = Context::Instance()->RelicViewData().relics;
    ASSERT_GE(relics.size(), 3u);
    Load("Menu");
    Tap("Relics");
    // The gallery is opened and closed once first, so that its tiles already exist when the relic
    // is found and the second opening has to refresh them.
    Tap("Back");
    Context::Instance()->OpenRelic(relics[2].id);  // picked up after the gallery was first opened
    Tap("Relics");
    RelicsDialog* gallery = Dialog<RelicsDialog>();
    ASSERT_EQ(gallery->relicItems().size(), relics.size());
    // The tiles follow the order of the catalogue. Only the relic at index 2 was opened, so every
    // other tile must show its lock.
    for (size_t k = 0; k < relics.size(); ++k) {
        const RelicItem& tile = *gallery->relicItems()[k];
        SCOPED_TRACE(tile.gameObject().name());
        EXPECT_EQ(tile.relic().id, relics[k].id);
        EXPECT_EQ(tile.found(), k == 2);
        EXPECT_EQ(tile.transform().Find("Lock")->gameObject().activeSelf(), k != 2);
        EXPECT_EQ(tile.transform().Find("Found")->gameObject().activeSelf(), k == 2);
        // Found or locked, a tile always needs a name.
        EXPECT_FALSE(tile.transform().Find("Name")->gameObject().GetComponent<gv::Text>()->text.empty());
    }
    // The counter must be refreshed on the second opening too: one found out of the whole
    // catalogue.
    EXPECT_EQ(gallery->transform().Find("Panel/Found")->gameObject().GetComponent<gv::Text>()->text,
              "1 / " + std::to_string(relics.size()));
}

TEST_F(ShopScreensTest, AChestStopsTheLevelUntilResumedAndGivesItsCoinsOnlyTheFirstTime) {
    Load("Game");
    Frames(60);  // the character has landed at the entrance
    ChestDialog* dialog = Dialog<ChestDialog>();
    // Taken once before both rounds, so the second round is held to the same total: coins plus one
    // reward, not two.
    const int32_t coins = Context::Data().GetMain().coins;
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first);
        auto* player = m_world->FindObjectOfType<PlayerSkinSetup>();
        ASSERT_NE(player, nullptr);
        // Placed on the player, so the following frames bring the two together without any
        // walking.
        gv::GameObject* chest = gv::Instantiate("Environment/Chest", nullptr, player->transform().position());
        // Set before a frame runs, so the chest already has its number when it is opened. That
        // number is what the progress remembers.
        chest->GetComponent<Chest>()->id = 31;  // the same chest, met again on a later visit
        Frames(20);
        EXPECT_TRUE(chest == nullptr || !m_world->FindObjectOfType<Chest>()) << "the chest is gone once opened";
        // Asserted because the Resume tap below needs this dialog on screen.
        ASSERT_TRUE(dialog->IsActive());
        EXPECT_EQ(gv::Time::TimeScale(), 0.0f) << "the level stands still behind the chest";
        auto* audio = Tarn::Audio::AudioManager::Instance();
        ASSERT_NE(audio, nullptr);
        EXPECT_TRUE(audio->speaker(Tarn::Audio::AudioType::Sound)->isPaused()) << "and its sounds wait";
        EXPECT_FALSE(audio->speaker(Tarn::Audio::AudioType::Music)->isPaused()) << "the music plays on";
        // Exactly one of the two panels shows: the reward in the first round, the empty one in the
        // second.
        EXPECT_EQ(dialog->transform().Find("Panel/Reward")->gameObject().activeSelf(), first);
        EXPECT_EQ(dialog->transform().Find("Panel/Empty")->gameObject().activeSelf(), !first);
        Tap("Resume");
        // Only Resume starts the level again, and it brings back the paused sounds together with
        // the time.
        EXPECT_EQ(gv::Time::TimeScale(), 1.0f);
        EXPECT_FALSE(audio->speaker(Tarn::Audio::AudioType::Sound)->isPaused());
        EXPECT_FALSE(dialog->IsActive());
        EXPECT_TRUE(Context::Data().IsChestWasOpened(31));
        EXPECT_EQ(Context::Data().GetMain().coins, coins + dialog->rewardCoins()) << "paid the first time only";
        // Read back from the file in both rounds, so the second visit must not change the saved
        // total either.
        EXPECT_EQ(SavedProgress().GetMain().coins, coins + dialog->rewardCoins()) << "kept at once";
    }
}

TEST_F(ShopScreensTest, ACloudRoundTripRestoresTheProgressAndADamagedCopyChangesNothing) {
    GVData::GData& data = Context::Data();
    data.GetMain().coins = 777;
    data.GetMain().unlockedSkin.heads.push_back("ninja");
    Context::Instance()->OpenLevel(GVData::LevelType::Core, 2);
    data.SetSkin({"ninja", "punk", "punk", "punk"});
    // A full copy made before anything is saved, used below as the one measure for the cloud file,
    // the live progress and the device file.
    const GVData::GData saved = data;
    Load("Menu");
    Tap("Cloud");
    CloudDialog* cloud = Dialog<CloudDialog>();
    Frames(2);  // the list arrives
    Tap("Save");
    Frames(5);
    const std::filesystem::path folder = m_folder / "cloud";
    ASSERT_TRUE(std::filesystem::exists(folder / "Grimvale.save"));
    EXPECT_GT(std::filesystem::file_size(folder / "Grimvale.png"), 8u) << "the picture went with it";
    // Read back and compared as progress, so the cloud file must hold all of it and not just
    // exist.
    EXPECT_EQ(GVData::GDataFormat::Read(SavedProgressText(folder / "Grimvale.save"), GVData::GData{}), saved);

    // The progress moves on, then the cloud copy is loaded over it.
    data.GetMain().coins = 5;
    data.SetSkin({"punk", "punk", "punk", "punk"});
    // Writes the newer progress to the device, so the later match with the old copy can only come
    // from the cloud load.
    Context::Instance()->Save();
    m_events.clear();
    Tap("Cloud");
    Frames(2);
    // Saving once must leave one entry; it is also indexed on the next line.
    ASSERT_EQ(cloud->saves().size(), 1u);
    EXPECT_TRUE(Shows("Grimvale   " + CloudDialog::LocalTime(cloud->saves()[0].savedAt)));
    Tap("Load");
    Frames(5);
    // Coins went from 777 to 5 and the head from ninja to punk in between, so a load that missed
    // either would show.
    EXPECT_EQ(Context::Data(), saved) << "coins, owned parts, levels and look exactly";
    EXPECT_EQ(SavedProgress(), saved) << "and kept on the device";
    // One load must refresh the screens once, not once for each value it restores.
    EXPECT_EQ(Count("OnUIUpdated"), 1);
    EXPECT_EQ(Count("OnPlayerSkinSelected"), 1);

    // A damaged copy: cut short, as a sync tool interrupted might leave it.
    const std::string whole = SavedProgressText(folder / "Grimvale.save");
    // The temporary stream closes at the end of this statement, so the halved text is on disk
    // before the load reads it.
    std::ofstream(folder / "Grimvale.save", std::ios::trunc) << whole.substr(0, whole.size() / 2);
    // Differs from the 777 in the cloud copy, so even a partly applied load would be noticed.
    data.GetMain().coins = 42;
    Context::Instance()->Save();
    // Copied after the save, so it stands for both the live progress and the file on the device.
    const GVData::GData onDevice = Context::Data();
    Tap("Cloud");
    Frames(2);
    Tap("Grimvale   " + CloudDialog::LocalTime(cloud->saves()[0].savedAt), 1);
    Tap("Load", 1);
    Frames(3);
    EXPECT_EQ(Context::Data(), onDevice);
    EXPECT_EQ(SavedProgress(), onDevice);
    const Toast* notice = Dialog<Toast>();
    EXPECT_TRUE(notice->IsActive()) << "the failed load says so";
    // The wording is checked whole, since it promises the player exactly what the two comparisons
    // above prove.
    EXPECT_EQ(notice->toastText->text, "The cloud save could not be loaded: your progress is unchanged");
}

}  // namespace
