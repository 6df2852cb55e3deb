// The physics world's table from watched transforms to their records: every
// key stays found through growth and through erasures in the middle of
// collision runs, checked against a plain map over a long random sequence.
#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_map>

#include "engine/physics/internal/TransformTable.h"

namespace {

using engine::Transform;
using engine::physics_internal::TransformTable;

// Addresses only: the table never reads through its keys.
const Transform* Key(uint64_t n) { return reinterpret_cast<const Transform*>(0x10000 + n * 16); }

TEST(TransformTableTest, EveryKeyIsFoundThroughGrowthAndErasuresAsInAPlainMap) {
    TransformTable<int> table;
    std::unordered_map<const Transform*, int> model;
    uint64_t state = 12345;
    auto next = [&] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return state >> 33;
    };
    // Few distinct keys, so inserts and erases keep meeting the same runs.
    for (int op = 0; op < 200000; ++op) {
        const Transform* key = Key(next() % 3000);
        switch (next() % 3) {
            case 0:
            case 1: {
                const int value = static_cast<int>(next() % 1000);
                table.Get(key) = value;
                model[key] = value;
                break;
            }
            case 2:
                table.Erase(key);
                model.erase(key);
                break;
        }
        if (op % 20000 == 0 || op == 199999) {
            ASSERT_EQ(table.size(), model.size()) << "after " << op;
            for (uint64_t n = 0; n < 3000; ++n) {
                auto it = model.find(Key(n));
                int* found = table.Find(Key(n));
                ASSERT_EQ(found != nullptr, it != model.end()) << "key " << n << " after " << op;
                if (found) ASSERT_EQ(*found, it->second) << "key " << n << " after " << op;
            }
        }
    }
    table.Clear();
    EXPECT_EQ(table.Find(Key(1)), nullptr);
    table.Get(Key(1)) = 7;
    EXPECT_EQ(*table.Find(Key(1)), 7);
}

}  // namespace
