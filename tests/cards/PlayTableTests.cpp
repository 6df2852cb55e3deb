// Play-table seat queries and restoring a table from a saved record.
#include <gtest/gtest.h>

#include "cards/PlayTable.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Fixture that builds a table with a given number of seats and one marker per seat; the tests then
// set or restore the seat lists directly, without customers.
class PlayTableTest : public engine::testing::EngineTest {
protected:
    PlayTable* MakeTable(int seats) {
        GameObject* go = GameObject::Create("PlayTable");
        // The object is inactive while the seat count and markers are filled in, so that
        // activation finds them in place. Activating earlier would start the table with no markers
        // to hide.
        go->SetActive(false);
        PlayTable* table = go->AddComponent<PlayTable>();
        table->seatCount = seats;
        for (int i = 0; i < seats; ++i) {
            GameObject* marker = GameObject::Create("marker", &go->transform());
            table->seatMarkers.push_back(marker);
        }
        go->SetActive(true);
        return table;
    }
};

}  // namespace

TEST_F(PlayTableTest, OpenSeatQueries) {
    struct Case {
        std::vector<bool> taken, booked;
        bool openForAnyone, openWithPlayerWaiting, unbooked;
    };
    // An open seat needs company: somebody seated or on the way, and with the argument true
    // somebody already seated. It also needs a seat that is not booked and a table that is not
    // full. HasUnbookedSeat looks at bookings alone, which is why a full table without bookings
    // still answers true.
    const Case cases[] = {
        {{false, false}, {false, false}, false, false, true},  // nobody there and nobody on the way
        {{false, false}, {true, false}, true, false, true},    // one on the way, a seat left
        {{false, false}, {true, true}, false, false, false},
        {{true, false}, {false, false}, true, true, true},  // one waits for an opponent
        {{true, false}, {false, true}, true, true, true},
        {{true, true}, {false, false}, false, false, true},  // full
        {{true, false, false}, {true, true, true}, false, false, false},
    };
    for (const Case& c : cases) {
        PlayTable* table = MakeTable(static_cast<int>(c.taken.size()));
        table->seatTaken = c.taken;
        table->seatBooked = c.booked;
        EXPECT_EQ(table->HasOpenSeat(false), c.openForAnyone);
        EXPECT_EQ(table->HasOpenSeat(true), c.openWithPlayerWaiting);
        EXPECT_EQ(table->HasUnbookedSeat(), c.unbooked);
    }
    PlayTable* table = MakeTable(2);
    EXPECT_TRUE(table->HasSeatWithoutQueue());
    // A queue at each of the two seats is what turns the answer to false; a new table has none.
    table->seatQueued = {true, true};
    EXPECT_FALSE(table->HasSeatWithoutQueue());
}

TEST_F(PlayTableTest, RestoringARunningTableShowsItsMarkersAndKeepsEveryListAtSeatCount) {
    PlayTable* table = MakeTable(2);
    for (auto& m : table->seatMarkers) EXPECT_FALSE(m->activeSelf()) << "markers start hidden";

    // The saved lists are cut or filled to the two seats: the third taken flag is dropped, and the
    // missing smelly flag becomes false. Code that walks the lists by seat index depends on that.
    PlayTableSaveData saved;
    saved.isRunning = true;
    saved.seatTaken = {true, true, true};  // a longer list than the table has seats
    saved.seatSmelly = {true};             // a shorter one
    saved.seatsTakenCount = 2;
    saved.playTime = 12.0f;
    saved.gameLength = 90.0f;
    saved.seatFees = {3.0f, 4.0f};
    table->LoadFromSaveData(saved);

    EXPECT_TRUE(table->IsGameRunning());
    EXPECT_EQ(table->GetSeatTakenFlags(), (std::vector<bool>{true, true}));
    EXPECT_EQ(table->seatSmelly, (std::vector<bool>{true, false}));
    EXPECT_EQ(table->GetSeatFees(), (std::vector<float>{3.0f, 4.0f}));
    EXPECT_EQ(table->GetTakenCount(), 2);
    EXPECT_EQ(table->GetPlayTime(), 12.0f);
    EXPECT_EQ(table->GetGameLength(), 90.0f);
    for (auto& m : table->seatMarkers) EXPECT_TRUE(m->activeSelf());

    // Ending the game resets the values to zero and false but keeps the lists two entries long,
    // and hides the markers again.
    table->EndGameNow();
    EXPECT_FALSE(table->IsGameRunning());
    EXPECT_EQ(table->GetSeatTakenFlags(), (std::vector<bool>{false, false}));
    EXPECT_EQ(table->GetSeatFees(), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(table->GetTakenCount(), 0);
    EXPECT_EQ(table->GetPlayTime(), 0.0f);
    for (auto& m : table->seatMarkers) EXPECT_FALSE(m->activeSelf());
}

TEST_F(PlayTableTest, AMissingOrShortFeeListBecomesZerosInTheRecordItself) {
    // A list of the wrong length is replaced as a whole: the 5 of the one-entry list is not kept
    // for the first seat.
    for (std::vector<float> fees : {std::vector<float>{}, std::vector<float>{5.0f}}) {
        PlayTable* table = MakeTable(2);
        PlayTableSaveData saved;
        saved.seatFees = fees;
        table->LoadFromSaveData(saved);
        // LoadFromSaveData changes the record it is given, so a caller must pass the record it
        // will keep, not a temporary copy.
        EXPECT_EQ(saved.seatFees, (std::vector<float>{0.0f, 0.0f})) << "kept for the next save";
        EXPECT_EQ(table->GetSeatFees(), (std::vector<float>{0.0f, 0.0f}));
        EXPECT_FALSE(table->IsGameRunning());
    }
}
