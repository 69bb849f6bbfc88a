// Numbered slots that store only the leading ones in use.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "ondrel/slots.h"

namespace ondrel {
namespace {

using Names = Slots<std::string, 5>;

// Iterating covers all five slots, stored or not.
std::vector<std::string> All(const Names& s) {
    return {s.begin(), s.end()};
}

TEST(Slots, ReadingAnUnusedSlotStoresNothing) {
    Names s;
    // operator[] and at read an unstored slot as the blank without storing it. Both at and Edit
    // throw std::out_of_range past the last slot.
    EXPECT_EQ(s[4], "");
    EXPECT_EQ(s.at(3), "");
    EXPECT_EQ(std::distance(s.begin(), s.end()), 5);
    EXPECT_EQ(s.stored(), 0u);
    EXPECT_THROW(s.at(5), std::out_of_range);
    EXPECT_THROW(s.Edit(5), std::out_of_range);
}

TEST(Slots, EditingStoresUpToTheSlotWritten) {
    Names s;
    s.Edit(2) = "c";
    // Editing slot 2 stores slots 0 to 2, the lower two as blanks.
    EXPECT_EQ(s.stored(), 3u);
    EXPECT_EQ(All(s), (std::vector<std::string>{"", "", "c", "", ""}));
}

TEST(Slots, UnstoredSlotsReadAsTheBlank) {
    Names s;
    s.Edit(0) = "a";
    s.blank() = "owner";
    s.Edit(2) = "c";  // slot 1 is stored as the blank it was
    EXPECT_EQ(All(s), (std::vector<std::string>{"a", "owner", "c", "owner", "owner"}));
}

TEST(Slots, ForEachChangesEverySlot) {
    Names s;
    s.Edit(1) = "b";
    s.ForEach([](std::string& t) { t += "!"; });
    // ForEach reaches the unstored slots too. stored() stays at 2, so slots 2 to 4 read "!"
    // through the changed blank.
    EXPECT_EQ(All(s), (std::vector<std::string>{"!", "b!", "!", "!", "!"}));
    EXPECT_EQ(s.stored(), 2u);
}

TEST(Slots, EqualityIsSlotBySlot) {
    Names a, b;
    a.Edit(3) = "";  // stored, but blank
    // A slot stored as blank and an unstored slot compare equal, because equality looks at the
    // value every slot reads as.
    EXPECT_EQ(a, b);
    a.Edit(1) = "x";
    EXPECT_NE(a, b);
    b.Edit(1) = "x";
    EXPECT_EQ(a, b);
    b.blank() = "y";  // slots 2 to 4 of b differ, slot 3 of a is stored
    EXPECT_NE(a, b);
    Names full, other;
    for (std::size_t i = 0; i < 5; ++i) full.Edit(i) = other.Edit(i) = "z";
    other.blank() = "ignored";  // every slot is stored, so the blank is never read
    EXPECT_EQ(full, other);
}

TEST(Slots, StoredSlotsAreTheLeadingOnesOnly) {
    Names s;
    EXPECT_TRUE(s.stored_slots().empty());
    s.blank() = "blank";
    s.Edit(2) = "c";
    const std::span<const std::string> stored = s.stored_slots();
    EXPECT_EQ(std::vector<std::string>(stored.begin(), stored.end()),
              (std::vector<std::string>{"blank", "blank", "c"}));
}

// Trim drops trailing stored slots equal to the blank, the "" at 3 here, until one differs or none
// remain.
TEST(Slots, TrimDropsTrailingBlanks) {
    Names s;
    s.Edit(1) = "b";
    s.Edit(3) = "";
    s.Trim();
    EXPECT_EQ(s.stored(), 2u);
    s.Edit(1) = "";
    s.Trim();
    EXPECT_EQ(s.stored(), 0u);
}

TEST(Slots, InsertShiftsUpAndDropsTheLast) {
    struct Case {
        std::vector<std::string> before;
        std::size_t at;
        std::vector<std::string> after;
    };
    // Insert shifts the slots at and after the index up one and loses the last. At 3 the gap below
    // is stored as blanks; at 5, past the last slot, the visible slots stay unchanged.
    const Case cases[] = {
        {{"a", "b"}, 0, {"n", "a", "b", "", ""}},
        {{"a", "b"}, 2, {"a", "b", "n", "", ""}},
        {{"a"}, 3, {"a", "", "", "n", ""}},
        {{"a", "b", "c", "d", "e"}, 1, {"a", "n", "b", "c", "d"}},
        {{"a", "b", "c", "d", "e"}, 4, {"a", "b", "c", "d", "n"}},
        {{"a"}, 5, {"a", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        Names s;
        for (std::size_t i = 0; i < c.before.size(); ++i) s.Edit(i) = c.before[i];
        s.Insert(c.at, "n");
        EXPECT_EQ(All(s), c.after) << "insert at " << c.at << " into " << c.before.size();
    }
}

TEST(Slots, StoreAllKeepsReferencesThroughInserts) {
    Names s;
    s.Edit(0) = "a";
    // Every slot is stored before the reference is taken, so the later Insert and Edit(4) do not
    // grow storage, and `first` is expected to still refer to slot 0.
    s.StoreAll();
    std::string& first = s.Edit(0);
    s.Insert(1, "n");
    s.Edit(4) = "e";
    first += "!";
    EXPECT_EQ(All(s), (std::vector<std::string>{"a!", "n", "", "", "e"}));
}

}  // namespace
}  // namespace ondrel
