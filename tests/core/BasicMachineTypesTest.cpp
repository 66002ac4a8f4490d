/*
 * Tests the catalogue of basic machine types: BuildBasicTypes fills the fixed list of families,
 * AddBasicType appends one entry, and each entry carries an internal name, display name, filter,
 * URI and turning flag. The fixture binds the host's message table to a small text array before
 * each test and unbinds it afterwards, and display names take their words for milling and turning
 * from that table. Find scans Entries by internal name and records a non-fatal failure when none
 * matches. Other tests check the limit on entries and the cut of long texts to their fields.
 */
#include "store/BasicMachineTypes.h"

#include "support/MessageTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kMilling = "Fr\xE4sen"; // Windows-1252
constexpr std::string_view kTurning = "Drehen";

// Prepends the catalogue's namespace base, so the expected rows list only the path part.
std::string Uri(std::string_view path)
{
    return std::string(BasicMachineTypes::kNamespaceBaseUri) + std::string(path);
}

// The host's table with the words for milling and turning in another language.
class BasicMachineTypesTest : public ::testing::Test {
protected:
    void SetUp() override { BindHost(kMilling, kTurning); }
    void TearDown() override { MessageTable::Host().Unbind(); }

    // texts_ must stay unchanged while bound, since pointers_ holds c_str() pointers into its
    // strings; both live in the fixture so they outlast the test body and the binding.
    void BindHost(std::string_view milling, std::string_view turning)
    {
        // Sized just to reach kTurningText, with every other slot empty; this relies on
        // kMillingText being below kTurningText.
        texts_.assign(BasicMachineTypes::kTurningText + 1, "");
        texts_[BasicMachineTypes::kMillingText] = milling;
        texts_[BasicMachineTypes::kTurningText] = turning;
        pointers_.clear();
        for (const std::string& text : texts_)
            pointers_.push_back(text.c_str());
        MessageTable::Host().Unbind();
        MessageTable::Host().Bind({pointers_.data(), static_cast<std::uint32_t>(pointers_.size())});
    }

    const BasicMachineType* Find(const BasicMachineTypes& catalogue, std::string_view internalName)
    {
        for (const BasicMachineType& entry : catalogue.Entries())
            if (entry.internalName == internalName)
                return &entry;
        // The null return lets callers stop with ASSERT_NE before reading the entry.
        ADD_FAILURE() << "no entry " << internalName;
        return nullptr;
    }

    std::vector<std::string> texts_;
    std::vector<const char*> pointers_;
};

// A second build must give the same list, not append to it: it still returns 43 and the catalogue
// equals a copy taken after the first build.
TEST_F(BasicMachineTypesTest, BuildingTwiceKeepsTheFortyThreeEntries)
{
    BasicMachineTypes catalogue;
    EXPECT_EQ(catalogue.BuildBasicTypes(), 43);
    const BasicMachineTypes first = catalogue;
    EXPECT_EQ(catalogue.BuildBasicTypes(), 43);
    EXPECT_EQ(catalogue.Count(), 43u);
    EXPECT_EQ(catalogue, first);

    // The list order is the fixed order of the families.
    EXPECT_EQ(catalogue[0].internalName, "MILLISO");
    // Index 16 is the seventeenth family; the list runs from MILLISO at 0 to MILLXML at 42.
    EXPECT_EQ(catalogue[16].internalName, "HEIDENHAIN");
    EXPECT_EQ(catalogue[42].internalName, "MILLXML");
}

TEST_F(BasicMachineTypesTest, FamiliesReadThroughTheirFilters)
{
    struct Case {
        const char* internalName;
        const char* filter;
        const char* uriPath;
    };
    const Case cases[] = {
        {"MILLISO", "ncfilter_iso", "/namespace/nc/format/iso/advanced"},
        {"MILLS840D", "ncfilter_iso", "/namespace/nc/format/iso/advanced"}, // only the (Adv) ones differ
        {"MILLMILLPLUS", "ncfilter_millplus", "/namespace/nc/format/iso/mill-millplus"},
        {"MILLFANUC", "ncfilter_fanuc", "/namespace/nc/format/iso/mill-fanuc"},
        {"TURNFANUCB", "ncfilter_fanuc", "/namespace/nc/format/iso/mill-fanuc"}, // by its prefix
        {"TURNTRAUB", "ncfilter_fanuc", "/namespace/nc/format/iso/mill-fanuc"},
        {"MILLBOSCHMTX", "ncfilter_fanuc", "/namespace/nc/format/iso/mill-fanuc"},
        {"MILLMACH3", "ncfilter_mach3", "/namespace/nc/format/iso/mach3"},
        {"TURNS840DNEW", "ncfilter_siemens", "/namespace/nc/format/iso/mill-siemens"},
        {"FANUCSIMPLE", "ncfilter_simple", "/namespace/nc/format/iso/mill-plasma"},
        {"MILLDECKEL4", "ncfilter_deckel", "/namespace/nc/format/iso/deckel"},
        {"MILLROEDERS", "ncfilter_roeders", "/namespace/nc/format/iso/mill-roeders"},
        {"HEIDENHAIN", "", "/namespace/nc/format/heidenhain"},
        {"HEIDENHAINISO", "ncfilter_heidiso", "/namespace/nc/format/iso/heidiso"},
        {"FANUCROBOT", "ncfilter_robot", "/namespace/nc/format/iso/robot"},
        {"MILLTURNAPT", "ncfilter_apt", "/namespace/nc/format/iso/APT"},
        {"MILLTURNEMCO", "ncfilter_emco", "/namespace/nc/format/iso/emco"},
        {"MILLNCI", "", "/namespace/nc/format/mastercam-nci"},
        {"TURNNCI", "", "/namespace/nc/format/mastercam-nci"},
        {"MILLXML", "", "/xml/2004/nc"},
    };
    BasicMachineTypes catalogue;
    catalogue.BuildBasicTypes();
    // SCOPED_TRACE tags each failure with the internal name, and ASSERT_NE ends the test on a
    // missing entry before its fields are read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.internalName);
        const BasicMachineType* entry = Find(catalogue, c.internalName);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->filter, c.filter);
        EXPECT_EQ(entry->uri, Uri(c.uriPath));
    }

    // Exactly the four families that name their own URI read without a plug-in.
    std::set<std::string> withoutFilter;
    for (const BasicMachineType& entry : catalogue.Entries())
        if (entry.filter.empty())
            withoutFilter.insert(entry.internalName);
    // A fifth family without a filter, or one of these four gaining a filter, fails this set
    // comparison.
    EXPECT_EQ(withoutFilter, (std::set<std::string>{"HEIDENHAIN", "MILLNCI", "TURNNCI", "MILLXML"}));
}

TEST_F(BasicMachineTypesTest, TurningEntriesAreThoseWhoseNameBeginsWithTurn)
{
    // Rows are counted from 1, so row 2 is catalogue[1] and row 42 is catalogue[41].
    const std::set<std::size_t> turningRows = {2, 10, 11, 12, 16, 20, 25, 29, 31, 34, 36, 38, 42};
    BasicMachineTypes catalogue;
    catalogue.BuildBasicTypes();
    for (std::size_t row = 1; row <= catalogue.Count(); ++row) {
        SCOPED_TRACE(catalogue[row - 1].internalName);
        EXPECT_EQ(catalogue[row - 1].turning, turningRows.contains(row));
    }

    // The flag follows the internal name's prefix with exact case: lower-case turnlathe at index
    // 43 stays false, while the bare word TURN at 44 is enough to be true.
    catalogue.AddBasicType("lower case", "turnlathe");
    catalogue.AddBasicType("just the word", "TURN");
    EXPECT_FALSE(catalogue[43].turning);
    EXPECT_TRUE(catalogue[44].turning);
}

TEST_F(BasicMachineTypesTest, WordsForMillingAndTurningAreTranslated)
{
    BasicMachineTypes catalogue;
    catalogue.BuildBasicTypes();
    EXPECT_EQ(Find(catalogue, "MILLHAAS")->displayName, "Haas Fr\xE4sen");
    // The word is replaced wherever it stands in the name, here between other words.
    EXPECT_EQ(Find(catalogue, "TURNISOG2G3")->displayName, "ISO Drehen G2<->G3");
    // The trailing space after the replaced word is part of this family's display name.
    EXPECT_EQ(Find(catalogue, "TURNNCI")->displayName, "NCI File Drehen ");
    EXPECT_EQ(Find(catalogue, "MILLNCI")->displayName, "NCI File Millling"); // not the word
    // The (Adv) families spell the word Mill, which is not the looked-up word, so it stays
    // English.
    EXPECT_EQ(Find(catalogue, "MILLS840DNEW")->displayName, "Siemens 840D Mill (Adv)");

    struct Case {
        const char* displayName;
        const char* shown;
    };
    // At most one word is replaced, found in any case: milling is tried first, and only when no
    // milling is present is the first turning replaced, as the last two rows show.
    const Case cases[] = {
        {"MILLING centre", "Fr\xE4sen centre"},          // found in any case
        {"Milling and Turning", "Fr\xE4sen and Turning"}, // one word only, milling first
        {"Turning Milling", "Turning Fr\xE4sen"},
        {"Turning turning", "Drehen turning"},
        {"Grinding", "Grinding"},
    };
    for (const Case& c : cases) {
        BasicMachineTypes added;
        // MILLX only gives the added entry a name; the display text is what each case varies.
        added.AddBasicType(c.displayName, "MILLX");
        EXPECT_EQ(added[0].displayName, c.shown) << c.displayName;
    }
}

TEST_F(BasicMachineTypesTest, WithoutTheHostsTextsTheEnglishWordsStay)
{
    // Undoes the binding made in SetUp, so no host texts are available for this build.
    MessageTable::Host().Unbind();
    BasicMachineTypes catalogue;
    catalogue.BuildBasicTypes();
    EXPECT_EQ(catalogue[0].displayName, "ISO Milling");
    EXPECT_EQ(catalogue[1].displayName, "ISO Turning");
}

// With a URI given, the entry keeps that URI and gets a filter only for a family with its own
// filter, MILLFANUC or the TURNFANUC prefix.
TEST_F(BasicMachineTypesTest, GivenUriReplacesTheTableUri)
{
    struct Case {
        const char* internalName;
        const char* filter;
    };
    const Case cases[] = {
        {"MILLFANUC", "ncfilter_fanuc"}, // a family with its own filter keeps it
        {"TURNFANUCX", "ncfilter_fanuc"},
        {"MILLOTHER", ""},               // any other reads without a plug-in
        {"turnfanucx", ""},              // names compare with exact case
        {"MILLFANUCX", ""},              // and only TURNFANUC is a prefix
    };
    const std::string given = "urn:example:own-format";
    for (const Case& c : cases) {
        BasicMachineTypes catalogue;
        catalogue.AddBasicType("Own", c.internalName, given);
        EXPECT_EQ(catalogue[0].filter, c.filter) << c.internalName;
        EXPECT_EQ(catalogue[0].uri, given) << c.internalName;
    }

    // Without a URI the same unknown name falls back to the ISO filter and the advanced ISO URI,
    // so the given URI is what leaves it with no plug-in.
    BasicMachineTypes withoutUri;
    withoutUri.AddBasicType("Other", "MILLFANUCX");
    EXPECT_EQ(withoutUri[0].filter, "ncfilter_iso");
    EXPECT_EQ(withoutUri[0].uri, Uri("/namespace/nc/format/iso/advanced"));
}

// 43 built entries plus 30 adds would make 73, but only 21 extras fit, so MILLEXTRA20 lands at
// index 63, the later adds are dropped, and a rebuild then returns 64 rather than 43.
TEST_F(BasicMachineTypesTest, TheSixtyFifthEntryIsIgnored)
{
    BasicMachineTypes catalogue;
    catalogue.BuildBasicTypes();
    for (int n = 0; n < 30; ++n)
        catalogue.AddBasicType("Extra " + std::to_string(n), "MILLEXTRA" + std::to_string(n));
    ASSERT_EQ(catalogue.Count(), BasicMachineTypes::kMaxEntries);
    EXPECT_EQ(catalogue[63].internalName, "MILLEXTRA20");
    EXPECT_EQ(catalogue.BuildBasicTypes(), 64);
}

// The 300-character host word makes the display name 5 characters of "Long " plus 250, 255 in all;
// internal name and URI are cut to their own maximum lengths.
TEST_F(BasicMachineTypesTest, LongTextsAreCutToTheirFields)
{
    BindHost(std::string(300, 'm'), kTurning);
    BasicMachineTypes catalogue;
    catalogue.AddBasicType("Long Milling", std::string(100, 'N'), std::string(400, 'u'));
    EXPECT_EQ(catalogue[0].internalName, std::string(BasicMachineType::kMaxInternalNameLength, 'N'));
    EXPECT_EQ(catalogue[0].uri.size(), BasicMachineType::kMaxUriLength);
    EXPECT_EQ(catalogue[0].displayName, "Long " + std::string(250, 'm'));
}

} // namespace
