// The start of the game as the executable makes it: the designer data is
// loaded and checked once before any scene, a broken copy stops the start
// with one error line naming the file and the entry, and the shipped data
// starts the game; a new game then opens with the player looking into the
// shop floor at its shelves, not at the warehouse door.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "cards/CardAlbum.h"
#include "cards/CardAlbumOverlay.h"
#include "cards/CardAlbumPage.h"
#include "cards/FloatingPricePopup.h"
#include "cards/PackValuePanel.h"
#include "cards/Card3dObject.h"
#include "core/ConfirmDialog.h"
#include "core/GameBuilder.h"
#include "core/ImageFader.h"
#include "core/LoadingScreen.h"
#include "core/TitleScreen.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/File.h"
#include "engine/io/Paths.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "player/LookCameraController.h"
#include "player/PlayerController.h"
#include "player/PlayerLookInput.h"
#include "player/WalkerController.h"
#include "scenes/CardGameScene.h"
#include "scenes/SceneRegistry.h"
#include "shop/GameDataCatalog.h"
#include "shop/ItemShelf.h"
#include "shop/ShelfCompartment.h"
#include "shop/ShopObjectManager.h"

using namespace engine;
using Json = nlohmann::ordered_json;

namespace {

// The fixture loads no scene in advance, because the designer data has to be loaded before one. A
// test either feeds the loader a folder from BrokenCopy and reads the log, or goes through
// StartNewGame and inspects the finished shop.
class StartUpTest : public engine::testing::EngineTest {
protected:
    // A copy of the shipped content folder with one file edited (or, for a
    // null edit, removed).
    std::string BrokenCopy(const std::string& file, const std::function<void(Json&)>& edit) {
        const std::string folder = Paths::Join(dataDir(), "content");
        // The folder is reused from case to case. Clearing it keeps an earlier case's damage out
        // of the next one, and the recursive copy below would fail on files that already exist.
        std::filesystem::remove_all(folder);
        std::filesystem::copy(GameDataCatalog::DefaultFolder(), folder, std::filesystem::copy_options::recursive);
        const std::string path = Paths::Join(folder, file);
        // An empty std::function tests as false, which is how a case asks for the file to be
        // removed instead of edited.
        if (!edit) {
            EXPECT_TRUE(File::Remove(path));
            return folder;
        }
        Json doc = Json::parse(File::ReadAll(path).value_or("null"));
        edit(doc);
        // The ordered JSON type keeps the keys in the file's own order, so apart from spacing the
        // written file differs from the shipped one by the edit alone.
        EXPECT_TRUE(File::WriteAtomic(path, doc.dump(2)));
        return folder;
    }

    std::string Errors() {
        // The messages are joined in log order, one to a line, so one search covers them together
        // and a failed check can print them.
        std::string all;
        for (const LogEntry& e : log().Entries())
            if (e.level == LogLevel::Error) all += e.message + "\n";
        return all;
    }

    static std::string Scene() { return SceneManager::GetActiveScene().name(); }

    // The executable's start with the shipped data, the boot scene, the
    // title, and the title's new game up to the playable shop.
    void StartNewGame() {
        // The data comes first, then the scene registration, then the boot scene, as the scenes
        // build on data that is already loaded. A refusal prints the loader's own error lines.
        ASSERT_TRUE(GameBuilder::LoadDesignerDataAtStart(GameDataCatalog::DefaultFolder())) << Errors();
        scenes::RegisterAll();
        SceneManager::LoadScene(scenes::kBootScene);
        RunFrames(1);
        ASSERT_EQ(Scene(), GameBuilder::kTitleScene);
        RunFor(1.2f);
        TitleScreen::Instance->newGameBtn->Press();
        // The shop counts as playable once the scene is current, its data and layout are loaded
        // and the loading overlay is hidden. The scene is tested first, so the other conditions
        // are not asked while the title is still up. After 900 frames the wait gives up.
        for (int frame = 0;
             frame < 900 && !(Scene() == GameBuilder::kShopScene && GameBuilder::isDataLoaded &&
                              ShopObjectManager::IsLayoutLoaded() && !LoadingScreen::Instance()->overlay->activeSelf());
             ++frame)
            RunFrames(1);
        // The loop may also have ended by running out of frames, so the scene and the layout are
        // checked again here.
        ASSERT_EQ(Scene(), GameBuilder::kShopScene);
        ASSERT_TRUE(ShopObjectManager::IsLayoutLoaded());
    }
};

// The point lies in front of the camera, inside its picture.
bool InView(const Camera& camera, const Vector3& point) {
    // Viewport x and y run from 0 to 1 across the picture and z is the distance in front of the
    // camera. A point behind the camera can still land inside 0 to 1, hence the test on z: (0.5,
    // 0.5, 4) is in view, (0.5, 0.5, -4) is not. Walls in between are not considered.
    const Vector3 v = camera.WorldToViewportPoint(point);
    return v.z > 0.0f && v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f;
}

}  // namespace

TEST_F(StartUpTest, BrokenDesignerDataStopsTheStartWithOneLineNamingTheFileAndTheEntry) {
    // One way to break the data, with the words the error line has to contain for it.
    struct Case {
        const char* name;
        const char* file;
        std::function<void(Json&)> edit;  // null: the file is missing
        const char* entry;                // what the line must say besides the file
    };
    // Each edit damages a single entry and the expected text names that same entry: a string put
    // into items[3].baseCost must be reported under index 3, and taking one record out of the
    // formats must be reported against the required 12.
    const Case cases[] = {
        {"missing file", "restock.json", nullptr, "restock.json"},
        {"malformed record", "items.json", [](Json& d) { d["items"][3]["baseCost"] = "cheap"; },
         "entry 'items[3].baseCost' must be a number"},
        {"link to an unknown item", "items.json", [](Json& d) { d["items"][1]["linkedItemType"] = "Nothing"; },
         "entry 'items[1].linkedItemType' 'Nothing' is not a valid ItemType"},
        {"list of the wrong length", "event_formats.json",
         [](Json& d) { d["formats"].erase(d["formats"].begin() + 5); }, "entry 'formats' must hold 12 entries"},
        {"unknown surface style", "art_styles.json", [](Json& d) { d["textures"][2]["style"] = "bricks"; },
         "textures[2].style: 'bricks' is not a surface style"},
        {"item without a scheme", "art_styles.json", [](Json& d) { d["packaging"].erase(d["packaging"].begin() + 4); },
         "the item 'EpicCardPack' has no scheme"},
        {"theme colour that does not parse", "ui_theme.json", [](Json& d) { d["colors"]["panel"] = "beige"; },
         "colors.panel: 'beige' is not a colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = BrokenCopy(c.file, c.edit);
        // The log is emptied for each case; otherwise the error lines of earlier cases would add
        // to the count of one expected below.
        log().Clear();
        EXPECT_FALSE(GameBuilder::LoadDesignerDataAtStart(folder));
        EXPECT_EQ(log().CountLevel(LogLevel::Error), 1) << log().Dump();
        const std::string errors = Errors();
        // The whole path is looked for, not just the file's name, so the line has to point at the
        // copy that was loaded and not at the shipped folder.
        EXPECT_NE(errors.find(Paths::Join(folder, c.file)), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.entry), std::string::npos) << errors;
        // A failed load must leave nothing behind that later code could take for usable data.
        EXPECT_FALSE(GameDataCatalog::IsLoaded()) << "the game has no data to start with";
    }
}

TEST_F(StartUpTest, TheShippedDataStartsTheGameAndTheShopUsesWhatWasLoadedAtStart) {
    StartNewGame();
    // The count covers the whole way from loading the data through boot and title to the playable
    // shop.
    EXPECT_EQ(log().CountLevel(LogLevel::Error), 0) << Errors();
    EXPECT_FALSE(log().Contains("has no designer data"));
    EXPECT_GE(FindObjectsOfType<ItemShelf>().size(), 1u) << "the new game's floor is laid out from the data";
}

TEST_F(StartUpTest, TheShopsPlayerHasEveryReferenceItNeedsAndTheAlbumIsComplete) {
    StartNewGame();
    PlayerController* player = FindObjectOfType<PlayerController>();
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->walker.Get(), nullptr);
    EXPECT_NE(player->lookCamera.Get(), nullptr);
    EXPECT_NE(player->playerCamera.Get(), nullptr);
    EXPECT_NE(player->lookInput.Get(), nullptr);
    EXPECT_NE(player->confirmDialog.Get(), nullptr);
    EXPECT_NE(player->albumHoldPoint.Get(), nullptr);
    EXPECT_NE(player->albumInspectPoint.Get(), nullptr);
    CardAlbum* album = player->album.Get();
    ASSERT_NE(album, nullptr) << "R and an empty card slot open the album";

    // Three pages of twelve slots make 36 places, yet there are twelve card objects, as many as
    // one page holds.
    ASSERT_EQ(album->pages.size(), 3u);
    for (const auto& page : album->pages) {
        // The null check has to come before the slots are read, and as an assertion it ends the
        // test instead of running into the null page.
        ASSERT_NE(page.Get(), nullptr);
        EXPECT_EQ(page->slots.size(), 12u);
    }
    ASSERT_EQ(album->cardObjects.size(), 12u);
    for (const auto& card : album->cardObjects) {
        ASSERT_NE(card.Get(), nullptr);
        EXPECT_EQ(card->gameObject().layer(), engine::LayerMask::NameToLayer("UI")) << "the album ray's layer";
    }
    EXPECT_NE(album->returnPoint.Get(), nullptr);
    EXPECT_NE(album->backgroundFader.Get(), nullptr);
    EXPECT_NE(album->valuePanel.Get(), nullptr) << "the inspected card's value";
    EXPECT_NE(album->pricePopup.Get(), nullptr) << "the hovered card's price";
    const CardAlbumOverlay* overlay = album->overlay.Get();
    ASSERT_NE(overlay, nullptr);
    // The link must hold in both directions: the album knows its overlay, and the overlay points
    // back to this very album.
    EXPECT_EQ(overlay->album.Get(), album);
    EXPECT_EQ(overlay->sortToggles.size(), 7u);
    EXPECT_EQ(overlay->expansionToggles.size(), 6u) << "only the expansions that have a collection";
    EXPECT_NE(overlay->sortPanel.Get(), nullptr);
    EXPECT_NE(overlay->infoPanel.Get(), nullptr);
    // The album is wired up but closed when the shop opens, with neither the overlay nor its sort
    // panel showing.
    EXPECT_FALSE(overlay->IsShown());
    EXPECT_FALSE(overlay->IsSortPanelOpen());
}

TEST_F(StartUpTest, ANewGameOpensLookingIntoTheShopFloorAtItsShelves) {
    StartNewGame();
    RunFor(0.5f);
    PlayerController* player = FindObjectOfType<PlayerController>();
    ASSERT_NE(player, nullptr);
    const Camera* camera = player->playerCamera.Get();
    ASSERT_NE(camera, nullptr);

    const std::vector<ItemShelf*> shelves = FindObjectsOfType<ItemShelf>();
    // The loop below would pass without looking at anything if there were no shelves, so at least
    // three are required first.
    ASSERT_GE(shelves.size(), 3u);
    for (const ItemShelf* shelf : shelves) {
        // The middle of the shelf's front, halfway up.
        const FurnitureDesign* design = GameDataCatalog::GetFurnitureDesign(shelf->objectType);
        ASSERT_NE(design, nullptr);
        const Transform& t = shelf->transform();
        // Half the height up and half the depth along the shelf's own forward, so the point
        // follows however the shelf is turned. A design 2 high and 0.6 deep adds 1.0 upwards and
        // 0.3 forwards.
        const Vector3 middle =
            t.position() + Vector3(0.0f, design->size.y / 2.0f, 0.0f) + t.forward() * (design->size.z / 2.0f);
        EXPECT_TRUE(InView(*camera, middle)) << "a shelf at " << middle.x << ", " << middle.z << " is out of sight";
    }

    // The warehouse door (the middle of its opening) is not what the player sees first.
    const Json scene = Json::parse(File::ReadAll(cardgame::DefaultDataPath()).value_or("null"));
    const Json& door = scene.at("warehouseDoor");
    // The ends of the opening are pairs of x and z, so the second number goes into z. Ends at (2,
    // 4) and (4, 4) give the middle (3, 1.2, 4), with the height fixed at 1.2.
    const Vector3 doorMiddle((door.at("from")[0].get<float>() + door.at("to")[0].get<float>()) / 2.0f, 1.2f,
                             (door.at("from")[1].get<float>() + door.at("to")[1].get<float>()) / 2.0f);
    // InView ignores walls, so this passes when the door is outside the picture or behind the
    // camera; a door merely hidden behind something would still fail it.
    EXPECT_FALSE(InView(*camera, doorMiddle));
}
