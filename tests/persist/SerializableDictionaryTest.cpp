/*
 * Checks a string-keyed dictionary that enumerates in insertion order and also finds entries by
 * key. The tests remove and re-add entries, then compare both views, since a removal that shifts
 * entries must keep lookups pointing at the right ones. They also fix how the ways of adding treat
 * an existing key, and that equality ignores order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "persist/SerializableDictionary.h"

namespace qw {
namespace {

// Collects keys by iterating, so it shows the enumeration order and does not depend on lookups.
std::vector<std::string> Keys(const SerializableDictionaryStringInt& d) {
    std::vector<std::string> out;
    for (const auto& entry : d) {
        out.push_back(entry.first);
    }
    return out;
}

TEST(SerializableDictionaryTest, EnumeratesInInsertionOrderAcrossRemovals) {
    SerializableDictionaryStringInt d;
    // Keys run from "100" with value 0 down to "51" with value 49, so insertion order differs from
    // sorted order.
    for (int i = 0; i < 50; ++i) {
        d.Add(std::to_string(100 - i), i);
    }
    ASSERT_TRUE(d.Remove("90"));
    ASSERT_TRUE(d.Remove("100"));
    EXPECT_FALSE(d.Remove("90"));
    // A key added again after removal goes to the end, not back to its old place. The count
    // becomes 50 - 2 + 1 = 49.
    d.Add("90", 1000);

    std::vector<std::string> expected;
    for (int i = 0; i < 50; ++i) {
        if (i != 0 && i != 10) {
            expected.push_back(std::to_string(100 - i));
        }
    }
    expected.push_back("90");
    EXPECT_EQ(Keys(d), expected);
    // Lookups still find the right entry after the entries moved.
    for (int i = 1; i < 50; ++i) {
        if (i != 10) {
            ASSERT_NE(d.Find(std::to_string(100 - i)), nullptr);
            EXPECT_EQ(*d.Find(std::to_string(100 - i)), i);
        }
    }
    EXPECT_EQ(*d.Find("90"), 1000);
    EXPECT_EQ(d.Count(), 49u);
}

// The purge removes many entries in one pass: the rest keep their order and
// their lookups, and the dictionary goes on working.
TEST(SerializableDictionaryTest, RemoveIfKeepsOrderAndLookupsOfTheRest) {
    const auto key = [](int i) {
        std::string k = "k";
        k += std::to_string(i);
        return k;
    };
    SerializableDictionaryStringInt d;
    for (int i = 0; i < 1000; ++i) {
        d.Add(key(i), i);
    }
    // Of 0 to 999, 334 numbers are multiples of 3 and stay, so 666 go.
    EXPECT_EQ(d.RemoveIf([](const auto& entry) { return entry.second % 3 != 0; }), 666u);
    std::vector<std::string> expected;
    for (int i = 0; i < 1000; i += 3) {
        expected.push_back(key(i));
        ASSERT_NE(d.Find(key(i)), nullptr);
        EXPECT_EQ(*d.Find(key(i)), i);
        EXPECT_FALSE(d.ContainsKey(key(i + 1)));
    }
    EXPECT_EQ(Keys(d), expected);
    d.Add(key(1), 1);
    EXPECT_TRUE(d.Remove(key(0)));
    EXPECT_EQ(Keys(d).back(), key(1));
    EXPECT_EQ(d.RemoveIf([](const auto&) { return false; }), 0u);
    const size_t all = d.Count();
    EXPECT_EQ(d.RemoveIf([](const auto&) { return true; }), all);
    EXPECT_TRUE(d.Empty());
}

TEST(SerializableDictionaryTest, AddIsStrictTryAddAndIndexerAreNot) {
    SerializableDictionaryStringInt d;
    d.Add("1002", 1);
    EXPECT_THROW(d.Add("1002", 2), std::invalid_argument);
    EXPECT_FALSE(d.TryAdd("1002", 3));
    EXPECT_EQ(*d.Find("1002"), 1);
    // Both refused additions left the value at 1, so setting bit 4 gives 5. Merely reading
    // d["1003"] below inserts it with 0, while the failed TryGetValue for "1004" adds nothing and
    // leaves the output value alone.
    d["1002"] |= 4;
    EXPECT_EQ(d["1003"], 0);
    int value = -1;
    EXPECT_TRUE(d.TryGetValue("1002", value));
    EXPECT_EQ(value, 5);
    EXPECT_FALSE(d.TryGetValue("1004", value));
    EXPECT_EQ(value, 5);
    EXPECT_EQ(Keys(d), (std::vector<std::string>{"1002", "1003"}));
}

TEST(SerializableDictionaryTest, EqualityComparesEntriesNotOrder) {
    SerializableDictionaryStringFloat a;
    SerializableDictionaryStringFloat b;
    a.Add("x", 1.5f);
    a.Add("y", 2.0f);
    b.Add("y", 2.0f);
    b.Add("x", 1.5f);
    EXPECT_EQ(a, b);
    b["x"] = 1.25f;
    EXPECT_NE(a, b);
    b.Remove("x");
    EXPECT_NE(a, b);
    // Now a is empty and b still holds "y", so the entry b has and a lacks must make them unequal.
    a.Clear();
    EXPECT_TRUE(a.Empty());
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace qw
