// The block pool: freed blocks come back for requests of their size class, live blocks never
// share memory, big requests and node containers go through it unharmed.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "engine/base/BlockPool.h"

namespace {

namespace bp = engine::blockpool;

TEST(BlockPoolTest, AFreedBlockServesTheNextRequestOfItsClass) {
    struct Case {
        std::size_t freed, asked;
        bool reused;
    };
    const Case cases[] = {
        {24, 24, true},      // the same size
        {17, 32, true},      // one class: 17..32 bytes
        {32, 33, false},     // the next class up
        {1010, 1024, true},  // the largest class: 1009..1024 bytes
    };
    for (const Case& c : cases) {
        void* a = bp::Allocate(c.freed);
        bp::Free(a, c.freed);
        void* b = bp::Allocate(c.asked);
        EXPECT_EQ(a == b, c.reused) << c.freed << " freed, " << c.asked << " asked";
        std::memset(b, 0xab, c.asked);  // the whole request is usable
        bp::Free(b, c.asked);
    }
}

TEST(BlockPoolTest, LiveBlocksNeverOverlapAndBigOnesPassThrough) {
    std::vector<std::pair<unsigned char*, std::size_t>> live;
    for (std::size_t n : {1u, 16u, 40u, 100u, 1024u, 1025u, 5000u})
        for (int i = 0; i < 20; ++i) {
            auto* p = static_cast<unsigned char*>(bp::Allocate(n));
            std::memset(p, static_cast<int>(live.size() & 0xff), n);
            live.emplace_back(p, n);
        }
    // Every block still holds its own fill: none was handed out twice.
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t k = 0; k < live[i].second; ++k)
            ASSERT_EQ(live[i].first[k], static_cast<unsigned char>(i & 0xff)) << "block " << i;
    for (auto& [p, n] : live)
        bp::Free(p, n);
    bp::Free(nullptr, 16);  // like delete: nothing happens
}

TEST(BlockPoolTest, NodeContainersKeepTheirContentsThroughChurn) {
    std::map<int, int, std::less<int>, bp::Allocator<std::pair<const int, int>>> m;
    std::set<int> expected;
    for (int round = 0; round < 50; ++round) {
        for (int k = 0; k < 40; ++k) {
            m[round * 100 + k] = k;
            expected.insert(round * 100 + k);
        }
        for (int k = 0; k < 40; k += 2) {
            m.erase(round * 100 + k);
            expected.erase(round * 100 + k);
        }
    }
    ASSERT_EQ(m.size(), expected.size());
    for (int key : expected)
        EXPECT_EQ(m.at(key), key % 100);
}

}  // namespace
