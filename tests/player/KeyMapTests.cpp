// The default bindings as a whole: every key that drives more than one game
// action is listed here with the reason the actions never fire in the same
// state, so a new sharing (an arrow key that walks and also opens a pack)
// fails until someone has thought about it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "player/KeyMap.h"

using engine::KeyCode;
using A = GameAction;

namespace {

using ActionSet = std::set<A>;

// Every action a key code drives through the default key map and action table.
std::map<KeyCode, ActionSet> ActionsPerKey() {
    // Joins the two default tables on baseKey. A base key bound to a keyboard key and a controller
    // button puts its actions under both codes, and a code bound through several base keys
    // collects the actions of them all. A code gets an entry here once an action matches it, so a
    // bound key that drives nothing is absent from the result.
    std::map<KeyCode, ActionSet> out;
    for (const KeyBinding& k : KeyMap::DefaultKeyMap()) {
        // Bindings without a key would otherwise pile up under None and look like one heavily
        // shared key.
        if (k.keyCode == KeyCode::None) continue;
        for (const InputHintEntry& row : KeyMap::DefaultActionTable())
            if (row.baseKey == k.baseKey) out[k.keyCode].insert(row.action);
    }
    return out;
}

// A set iterates in sorted order, so equal sets give equal strings and the text can stand in for
// the set in a comparison. An empty set gives an empty string.
std::string Names(const ActionSet& s) {
    std::string out;
    for (A a : s) out += std::string(out.empty() ? "" : " ") + std::string(GameActionName(a));
    return out;
}

// One accepted sharing. The tests compare keys and actions with the real bindings; whySafe is just
// printed on a mismatch, so keeping the reason true is up to whoever edits the row.
struct Shared {
    std::vector<KeyCode> keys;  // keys bound the same way (keyboard key, its controller button)
    ActionSet actions;
    const char* whySafe;
};

// Controller buttons in the engine's numbering of SDL's game-controller layout.
constexpr KeyCode Pad(int n) { return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + n); }
// Pad adds its offset to JoystickButton0, so these names rely on the joystick codes being
// consecutive in KeyCode.
constexpr KeyCode kPadA = Pad(0), kPadB = Pad(1), kPadX = Pad(2), kPadY = Pad(3), kPadLB = Pad(4), kPadRB = Pad(5),
                  kPadBack = Pad(6), kPadRightStick = Pad(9), kPadUp = Pad(11), kPadDown = Pad(12), kPadLT = Pad(15),
                  kPadRT = Pad(16);

// A row's action set must match its keys' bindings exactly, not merely cover them. Keys share a
// row when their sets are identical: F and kPadRB are apart because the button also turns an album
// page. A code put in two rows would be checked against the later one.
const Shared kShared[] = {
    {{KeyCode::Mouse0, kPadA},
     {A::Interact, A::InteractLeft, A::PutItem,     A::PutCard,      A::TakeBox,  A::PlaceMoveObject, A::TakeAlbumCard,
      A::OpenPack, A::StartCounter, A::ScanCounter, A::TrashDispose, A::SetPrice, A::AddChange,       A::StoreBox,
      A::Spray,    A::ManageEvent,  A::Refill,      A::TurnOn,       A::TurnOff,  A::ViewAlbumCard},
     "the use button: each state's handler reads the one use of what is held, and the aimed object answers "
     "with its own use"},
    {{KeyCode::Mouse1, kPadX},
     {A::InteractRight, A::TakeItem, A::TakeCard, A::RemoveChange},
     "the take button: taking into the hand, or change back at the counter, never both in one state"},
    {{KeyCode::E, kPadY},
     {A::OpenBox, A::CloseBox, A::BoxUpShelf, A::InitiateOpenPack, A::InitiateSpray, A::CancelSpray, A::OpenCardBox,
      A::SortAlbum},
     "opens or closes what is in the hand: a box, a pack, a card box or a spray are held one at a time; "
     "sorting is the album's, where nothing is held"},
    {{KeyCode::Backspace, kPadB},
     {A::Back, A::Cancel, A::CancelOpenPack, A::ExitCounter, A::MenuBack},
     "leaves the current state: the pack opening, the counter or a screen, one at a time"},
    {{KeyCode::Space, kPadUp},
     {A::Jump, A::OpenPack, A::DoneCounter},
     "jumping is refused while opening a pack or at the counter, the only states reading the others"},
    {{KeyCode::R, kPadDown},
     {A::OpenCardAlbum, A::CloseCardAlbum, A::Rotate},
     "the album opens from the hand of cards and closes in the album; rotation is only while moving furniture"},
    {{KeyCode::Tab, kPadBack}, {A::OpenPhone, A::ClosePhone}, "one toggles on, the other off"},
    {{KeyCode::Return, KeyCode::KeypadEnter, kPadRightStick},
     {A::GoNextDay, A::MenuConfirm},
     "no game screen reads the menu confirmation while the player can start the next day"},
    {{KeyCode::F}, {A::Throw, A::BackF}, "nothing reads the F back action; throwing is the box hand's"},
    {{kPadRB}, {A::Throw, A::BackF, A::FlipNextPage}, "as F; in the album, where nothing is thrown, a page on"},
    {{KeyCode::Q}, {A::StartMoveObject, A::PlaceBox}, "moving furniture with empty hands, setting down a box held"},
    {{kPadLB},
     {A::StartMoveObject, A::PlaceBox, A::FlipPreviousPage},
     "as Q; in the album, where nothing moves, a page back"},
    {{KeyCode::C}, {A::SellBoxedUpShelf, A::Manage}, "selling a carried furniture box, managing an aimed counter"},
    {{kPadLT},
     {A::SellBoxedUpShelf, A::Manage, A::FlipPreviousPage10},
     "as C; in the album, where nothing is sold or managed, ten pages back"},
    {{kPadRT}, {A::RemoveLabel, A::FlipNextPage10}, "labels come off empty-handed, pages turn in the album"},
    {{KeyCode::UpArrow}, {A::MoveForwardAlt, A::FlipNextPage10}, "walking is locked while the album is open"},
    {{KeyCode::DownArrow}, {A::MoveBackwardAlt, A::FlipPreviousPage10}, "walking is locked while the album is open"},
    {{KeyCode::LeftArrow}, {A::MoveLeftAlt, A::FlipPreviousPage}, "walking is locked while the album is open"},
    {{KeyCode::RightArrow}, {A::MoveRightAlt, A::FlipNextPage}, "walking is locked while the album is open"},
};

}  // namespace

// Checks both directions: a shared key needs a row with exactly its actions, and a row needs a key
// that is still shared. Removing a binding can therefore fail the test just as adding one can.
TEST(KeyMapTest, EveryKeySharedBetweenActionsIsListedWithWhyItIsSafe) {
    std::map<KeyCode, const Shared*> listed;
    for (const Shared& s : kShared)
        for (KeyCode k : s.keys) listed[k] = &s;
    for (const auto& [key, actions] : ActionsPerKey()) {
        const auto it = listed.find(key);
        // A key down to a single action must lose its row, so that an outdated reason does not
        // linger and cover a later sharing.
        if (actions.size() < 2) {
            EXPECT_EQ(it, listed.end()) << KeyCodeName(key) << " drives only " << Names(actions);
            continue;
        }
        // This has to be an ASSERT, because the next check dereferences the iterator. The test
        // therefore stops at the first unlisted key.
        ASSERT_NE(it, listed.end()) << KeyCodeName(key) << " is shared by " << Names(actions)
                                    << ": list it with why it is safe";
        // Comparing the names instead of the sets makes a failure show readable action lists.
        EXPECT_EQ(Names(actions), Names(it->second->actions)) << KeyCodeName(key) << " (" << it->second->whySafe << ")";
    }
    // The loop above visits bound keys, so a row whose key has no actions left would slip past it.
    for (const auto& [key, s] : listed) EXPECT_TRUE(ActionsPerKey().contains(key)) << KeyCodeName(key) << " is unbound";
}

// Stands apart from the table on purpose: adding OpenPack to the UpArrow binding and to its row
// would satisfy the test above, but still fails here.
TEST(KeyMapTest, WalkingKeysNeverOpenOrCancelAPack) {
    // Releasing an arrow while holding a pack once opened it, and letting go
    // of one during an opening cancelled it.
    const auto perKey = ActionsPerKey();
    // The Alt actions are the ones the arrow keys drive, so leaving them out would miss the
    // arrows.
    const A walking[] = {A::MoveForward,    A::MoveBackward,    A::MoveLeft,    A::MoveRight,
                         A::MoveForwardAlt, A::MoveBackwardAlt, A::MoveLeftAlt, A::MoveRightAlt};
    const A packs[] = {A::InitiateOpenPack, A::CancelOpenPack, A::OpenPack, A::OpenCardBox,
                       A::InitiateSpray,    A::CancelSpray,    A::Spray};
    for (const auto& [key, actions] : perKey)
        for (A w : walking)
            if (actions.contains(w))
                for (A p : packs)
                    EXPECT_FALSE(actions.contains(p)) << KeyCodeName(key) << " walks and " << GameActionName(p);
}
