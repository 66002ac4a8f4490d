/*
 * Tests MessageTable, the wrapper around a host-owned EcMessageTable. Text reads an entry and
 * falls back to "" when the table is unbound, the index is out of range, or the entry is null.
 * Init follows a protocol: it binds the first non-null table it is given, keeps that table for all
 * later calls, and accepts only when entry 687 is present. HostTable builds such a host table from
 * owned strings so each case controls its length and its null entries.
 */
#include "support/MessageTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A host table of count entries where entry n reads "text n"; the numbers in nulls are null.
struct HostTable {
    // The nulls must be indexes below count, because they are written into pointers without a
    // bounds check.
    explicit HostTable(std::uint32_t count, std::vector<std::uint32_t> nulls = {})
    {
        // All strings are stored before any pointer is taken, because a later push_back could
        // reallocate storage and leave earlier c_str pointers dangling.
        for (std::uint32_t n = 0; n < count; ++n)
            storage.push_back("text " + std::to_string(n));
        for (std::uint32_t n = 0; n < count; ++n)
            pointers.push_back(storage[n].c_str());
        for (std::uint32_t n : nulls)
            pointers[n] = nullptr;
        // table points into this object's pointers buffer, so it is valid only while pointers is
        // not resized or the HostTable destroyed.
        table = {pointers.data(), count};
    }
    std::vector<std::string> storage;
    std::vector<const char*> pointers;
    // This is value-initialised so a table that is never assigned reads as null and zero.
    EcMessageTable table{};
};

TEST(MessageTable, UnboundTableReadsEmptyTexts)
{
    MessageTable table;
    EXPECT_FALSE(table.IsBound());
    EXPECT_STREQ(table.Text(0), "");
    // Index 687 also reads empty on an unbound table; no entry is looked up.
    EXPECT_STREQ(table.Text(687), "");
    EXPECT_EQ(table.Table(), nullptr);
    EXPECT_EQ(table.Count(), 0u);
}

TEST(MessageTable, MissingAndNullEntriesReadEmpty)
{
    HostTable host(700, {5});
    MessageTable table;
    table.Bind(host.table);
    EXPECT_STREQ(table.Text(4), "text 4");
    EXPECT_STREQ(table.Text(5), "");   // null entry
    // With 700 entries, the valid indexes are 0 to 699, so 700 is the first index out of range.
    EXPECT_STREQ(table.Text(700), ""); // one past the end
    // The largest 32-bit index reads empty too, so the range check does not wrap around.
    EXPECT_STREQ(table.Text(0xFFFFFFFFu), "");
    EXPECT_FALSE(table.Has(5));
    // The last entry, 699, is present.
    EXPECT_TRUE(table.Has(699));

    table.Unbind();
    EXPECT_STREQ(table.Text(4), "");
}

TEST(MessageTable, InitFollowsTheDllInitProtocol)
{
    struct Case {
        const char* what;
        bool nullTable;
        std::uint32_t count;
        std::vector<std::uint32_t> nulls;
        int expected;
        bool boundAfter;
    };
    // A table of 688 entries reaches index 687 and is accepted. A table of 687 stops at 686 and is
    // refused, as is one whose entry 687 is null. Only the null table leaves nothing bound.
    const Case cases[] = {
        {"null table", true, 0, {}, MessageTable::kInitRefused, false},
        {"table with entry 687", false, 688, {}, MessageTable::kInitAccepted, true},
        {"table too short for entry 687", false, 687, {}, MessageTable::kInitRefused, true},
        {"entry 687 null", false, 700, {687}, MessageTable::kInitRefused, true},
    };
    for (const Case& c : cases) {
        // A fresh HostTable and MessageTable for each case keep bindings from leaking between
        // cases.
        HostTable host(c.count, c.nulls);
        MessageTable table;
        EXPECT_EQ(table.Init(c.nullTable ? nullptr : &host.table), c.expected) << c.what;
        // A refused non-null table stays bound, so a later call checks the same table.
        EXPECT_EQ(table.IsBound(), c.boundAfter) << c.what;
    }
}

TEST(MessageTable, FirstBoundTableStaysBound)
{
    HostTable first(700);
    HostTable second(800);
    // Replacing the string changes its buffer, so the pointer must be taken again afterwards.
    second.storage[10] = "second";
    second.pointers[10] = second.storage[10].c_str();
    MessageTable table;
    ASSERT_EQ(table.Init(&first.table), MessageTable::kInitAccepted);
    // A second table is accepted but not bound: Text(10) below still reads the first table, and
    // Count stays 700.
    EXPECT_EQ(table.Init(&second.table), MessageTable::kInitAccepted);
    // Once a table is bound, Init(nullptr) also accepts, because it checks the table it already
    // holds.
    EXPECT_EQ(table.Init(nullptr), MessageTable::kInitAccepted);
    EXPECT_STREQ(table.Text(10), "text 10");
    EXPECT_EQ(table.Count(), 700u);
}

TEST(MessageTable, RefusedTableIsCheckedAgainOnTheNextCall)
{
    HostTable host(700, {687});
    MessageTable table;
    EXPECT_EQ(table.Init(&host.table), MessageTable::kInitRefused);
    // The bound table is the same object, so filling entry 687 in place is seen by the next Init.
    host.pointers[687] = "***"; // the host fills the entry later
    EXPECT_EQ(table.Init(nullptr), MessageTable::kInitAccepted);
}

TEST(MessageTable, TableWithoutTextsIsRefused)
{
    // A table with a null text array is refused and left unbound, even though its count is 1000. A
    // refused table that does have texts stays bound.
    EcMessageTable empty{nullptr, 1000};
    MessageTable table;
    EXPECT_EQ(table.Init(&empty), MessageTable::kInitRefused);
    EXPECT_FALSE(table.IsBound());
}

} // namespace
