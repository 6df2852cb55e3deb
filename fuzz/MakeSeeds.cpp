// Writes the seed corpus of the save-file fuzzers into <dir>/binary and
// <dir>/json: a small record with an entry of every list kind (nested records,
// absent lists and empty slots included), a record with nothing but its
// validity flag, a record of an older build with only a few fields, and two
// records of real size: a new game's and a full-size game's (about 1 MB in
// the binary form, with lists long enough to reach the readers' bounds). The
// binary seeds are CBOR payloads (the fuzzer frames them) plus one whole file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "bench/FullSizeSave.h"
#include "core/CSaveLoad.h"
#include "core/GameState.h"
#include "engine/io/Paths.h"
#include "engine/platform/Log.h"
#include "core/GameInfo.h"
#include "core/SaveRecordFields.h"
#include "engine/io/CheckedFrame.h"

namespace {

// Fields not named here keep their defaults. Nested records are built as locals first and then
// assigned as whole lists, so each list has known contents.
GameInfo SmallRecord() {
    GameInfo r;
    r.m_RecordValid = true;
    r.m_SaveIndex = 7;
    // A fixed time instead of the current one keeps the seed the same from run to run.
    r.m_SaveTime = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));
    r.m_LastLoginPlayfabID = std::string("acct");
    // The assignment engages the optional; writing through -> while it is empty would be undefined
    // behaviour.
    r.m_DayCycleState = DayCycleSaveData{};
    r.m_DayCycleState->clockHour = 14;
    r.m_PendingEventFormat = EventFormat::None;
    r.m_TodayReport.customersVisited = 3;
    r.m_DayReportHistory = std::vector<DayReportData>(2);
    ItemShelfSaveData shelf;
    // A filled compartment stands beside an empty one, so both forms occur in one list.
    shelf.compartments = {{ItemType::RareCardPack, 4}, {ItemType::None, 0}};
    shelf.objectType = ObjectType::Shelf;
    r.m_ItemShelves = std::vector<ItemShelfSaveData>{shelf};
    WarehouseShelfSaveData warehouse;
    warehouse.slotItemTypes = {ItemType::None, ItemType::Deodorant};
    r.m_WarehouseShelves = std::vector<WarehouseShelfSaveData>{warehouse};
    PackageBoxSaveData box;
    box.contents = {ItemType::BasicCardBox, 2};
    box.isStoredOnShelf = true;
    r.m_PackageBoxes = std::vector<PackageBoxSaveData>{box};
    r.m_InteractableObjects = std::vector<InteractableObjectSaveData>(1);
    CardShelfSaveData cardShelf;
    // The empty slot sits between two cards: a reader that dropped it would move the third entry
    // from index 2 to index 1.
    cardShelf.cards = {CardData{}, std::nullopt, CardData{CardExpansion::Ghost, MonsterType::Inky, 5, true}};
    r.m_CardShelves = std::vector<CardShelfSaveData>{cardShelf};
    PlayTableSaveData table;
    // The three seat lists run in parallel: seat 0 is taken, not smelly, with a fee of 2.5; seat 1
    // is free, smelly, with a fee of 0.
    table.seatTaken = {true, false};
    table.seatSmelly = {false, true};
    table.seatFees = {2.5f, 0.0f};
    r.m_PlayTables = std::vector<PlayTableSaveData>{table};
    AutoCleanserSaveData cleanser;
    cleanser.canContents = {1.0f, 0.25f};
    r.m_AutoCleansers = std::vector<AutoCleanserSaveData>{cleanser};
    WorkbenchSaveData bench;
    bench.itemTypes = {ItemType::DeckBox1};
    r.m_Workbenches = std::vector<WorkbenchSaveData>{bench};
    r.m_CashCounters = std::vector<CashRegisterStorage>(1);
    CustomerSaveData customer;
    customer.itemTypes = std::vector<ItemType>{ItemType::Toy_BatA};
    customer.itemPrices = std::vector<float>{3.0f};
    customer.reviewNotes = std::vector<CustomerReviewNote>{CustomerReviewNote{}};
    r.m_Customers = std::vector<CustomerSaveData>{customer};
    WorkerSaveData worker;
    worker.task = WorkerTask::GoBackHome;
    worker.state = WorkerState::ExitingShop;
    r.m_Workers = std::vector<WorkerSaveData>{worker};
    r.m_TutorialProgress = std::vector<TutorialTaskProgress>{{TutorialTaskCondition::OpenPack, 2.0f}};
    ShopReview review;
    review.reviewerName = "Ann";
    r.m_Reviews = std::vector<ShopReview>{review};
    r.m_Bills = std::vector<BillData>{{BillType::Rent, 3, 120.0f}};
    r.m_HandCards = std::vector<CardData>(1);
    r.m_HandItems = std::vector<ItemType>{ItemType::BinderBook};
    r.m_ItemStockCounts = std::vector<int>{1, 2};
    // 0.1f has no exact binary form, and max() is the largest finite float. A reader that rounded
    // the second one up to infinity would fail the finite test in CheckValue.
    r.m_ItemPrices = std::vector<float>{0.1f, std::numeric_limits<float>::max()};
    PriceHistory history;
    history.history = std::vector<float>{1.0f, -2.5f};
    r.m_ItemPriceHistories = std::vector<PriceHistory>{history, PriceHistory{}};
    // The -1 is deliberate input: CheckAndApply tests the sign of single counts, not of list
    // entries. With three entries the list also exercises the size rule, since CardCountsVelloran
    // must have kCardListSize entries after the apply.
    r.m_CardCountsVelloran = std::vector<int>{0, -1, 3};
    r.m_CardCollectedVelloran = std::vector<bool>{true, false};
    r.m_CardPricesVelloran = std::vector<float>{1.25f};
    CardPriceRecord market;
    market.basePrice = 4.0f;
    market.percentHistory = std::vector<float>{5.0f};
    r.m_CardMarketVelloran = std::vector<CardPriceRecord>{market, CardPriceRecord{}};
    r.m_ItemLicenseUnlocked = std::vector<bool>{true};
    r.m_ShopName = std::string("Seed Shop");
    r.m_Money = 1000.0f;
    r.m_BundleRarity = MonsterRarity::None;
    r.m_DebugText = std::string("indexList.Count2");
    return r;
}

// The stream creates the file but not its folder, so main makes both folders first. Binary mode
// matters because newline translation on some platforms would alter the CBOR bytes.
void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The frame must be at least as long as the header: substr throws std::out_of_range when the start
// lies past the end.
std::string PayloadOf(const std::string& frame) { return frame.substr(engine::kCheckedFrameHeaderSize); }

// The save record of the store as it stands, written the way a save writes it
// (into a scratch folder that is removed again).
GameInfo RecordOfStore(const std::filesystem::path& scratch) {
    std::filesystem::create_directories(scratch);
    // The override has to come before the store call, so that the save lands in the scratch folder
    // and not in the usual one.
    engine::Paths::SetPersistentDataOverride(scratch.string());
    GameInfo::Ins->StoreGameInfo(1);
    engine::Paths::SetPersistentDataOverride("");
    std::filesystem::remove_all(scratch);
    // Returned as a copy, because the next call fills the same shared record again; main holds the
    // new game's and the full-size record at the same time.
    return *GameInfo::Ins;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::filesystem::create_directories(root / "binary");
    std::filesystem::create_directories(root / "json");

    GameInfo minimal;
    minimal.m_RecordValid = true;
    // The two raw literals join into one JSON object with six fields; everything else is absent.
    const std::string older = R"({"m_SaveIndex":3,"m_ShopName":"Old","m_Money":12.5,"m_RecordValid":true,)"
                              R"("m_CardCountsVelloran":[1,2,3],"m_ItemLicenseUnlocked":[true,false]})";

    const GameInfo small = SmallRecord();
    Write(root / "binary" / "small.cbor", PayloadOf(CSaveLoad::EncodeBinary(small)));
    Write(root / "binary" / "minimal.cbor", PayloadOf(CSaveLoad::EncodeBinary(minimal)));
    // Goes from JSON straight to CBOR without passing through a GameInfo, so the absent fields
    // stay absent instead of being written with defaults. The dereference relies on the literal
    // above being valid JSON.
    Write(root / "binary" / "older.cbor", engine::record::ToCbor(*engine::record::ParseJsonText(older)));
    Write(root / "binary" / "small.gd", CSaveLoad::EncodeBinary(small));
    Write(root / "json" / "small.json", CSaveLoad::EncodeJson(small));
    Write(root / "json" / "minimal.json", CSaveLoad::EncodeJson(minimal));
    Write(root / "json" / "older.json", older);

    engine::Log::SetConsoleEnabled(false);
    // The order matters from here on: both records are taken from the one global store, so the new
    // game must be captured before FillFullSizeStore changes it.
    GameState::NewGameReset(false);
    const GameInfo newGame = RecordOfStore(root / "scratch");
    bench::FillFullSizeStore();
    const GameInfo fullSize = RecordOfStore(root / "scratch");
    // The pairs hold pointers, so the large records are not copied into the initializer list.
    for (const auto& [name, record] : {std::pair{"new_game", &newGame}, std::pair{"full_size", &fullSize}}) {
        Write(root / "binary" / (std::string(name) + ".cbor"), PayloadOf(CSaveLoad::EncodeBinary(*record)));
        Write(root / "json" / (std::string(name) + ".json"), CSaveLoad::EncodeJson(*record));
    }
    return 0;
}
