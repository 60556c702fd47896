/*
 * Checks the table of present weather codes, their name lines and the descriptor associations,
 * without drawing any screen. The fixture builds the table before each of its tests, which then
 * read it through presentWeatherEntry, entryUsed and descriptorAssociation. Groups, entries,
 * descriptors and slots count from 1, and an empty string stands for whatever is unused or out of
 * range. Some tests compare the table with lists written out here; others check rules that hold
 * across it, such as a code's letters appearing in its name. The last test starts a Course without
 * video instead of using the fixture.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lessons/present_weather_table.h"
#include "support/scenario.h"

namespace {

// Characters, not bytes: the French names carry accented letters.
std::size_t characters(const std::string& s) {
    // In UTF-8 the second and later bytes of a character have the form 10xxxxxx, so only bytes of
    // another form are counted. "GRêale" is 7 bytes long, the ê taking two of them, and counts as
    // 6 characters.
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

class PresentWeatherTableTest : public ::testing::Test {
protected:
    // The table is reached through free functions and does not belong to the fixture, so it is
    // built afresh here and no test depends on another having run first.
    void SetUp() override { buildPresentWeatherTable(); }
};

// One expected row: group and entry count from 1, and a name line the entry does not have is an
// empty string, never a null pointer.
struct EntryCase {
    int group, entry;
    const char* code;
    const char* lines[3];
};

// Every used entry, with the accents and spacing the lesson must show.
constexpr EntryCase entryCases[] = {
    {1, 1, "DZ", {"DriZzle", "", ""}},
    {1, 2, "RA", {"RAin", "", ""}},
    {1, 3, "SN", {"SNow", "", ""}},
    {1, 4, "SG", {"Snow Grains", "", ""}},
    {1, 5, "PE", {"ice PEllets", "", ""}},
    {1, 6, "IC", {"Ice Crystals", "", "visibility = or < 3km"}},
    {1, 7, "GR", {"GR\u00eale", "Hail", "diameter > 5 mm"}},
    {1, 8, "GS", {"Gr\u00e9Sil", "Small hail", "diameter < 5 mm"}},
    {2, 1, "FG", {"FoG", "", "visibility < 1 km"}},
    {2, 2, "BR", {"BRume", "Mist", "visibility = or < 3 km"}},
    {2, 3, "SA", {"SAnd", "", ""}},
    {2, 4, "DU", {"DUst", "", "visibility = or < 3 km"}},
    {2, 5, "VA", {"Volcanic Ashes", "", "visibility = or < 3 km"}},
    {2, 6, "HZ", {"HaZe", "", "visibility = or < 3 km"}},
    {2, 7, "FU", {"FUm\u00e9e", "Smoke", "visibility = or < 3 km"}},
    {3, 1, "PO", {"tourbillon de POussi\u00e8re", "Dust whirl", ""}},
    {3, 2, "SQ", {"SQuall", "", ""}},
    {3, 3, "FC", {"Funnel Cloud", "", ""}},
    {3, 4, "SS", {"SandStorm", "", ""}},
    {3, 5, "DS", {"DustStorm", "", ""}},
    {4, 1, "TS", {"ThunderStorm", "", "Thunder heard"}},
    {4, 2, "SH", {"SHowers", "", ""}},
    {4, 3, "FZ", {"FreeZing", "", ""}},
    {4, 4, "MI", {"MInce", "Shallow", "height < 2m"}},
    {4, 5, "BC", {"BanC", "Bank", "visi < 1000m in the bank"}},
    {4, 6, "DR", {"DRifting", "", "height < 2m"}},
    {4, 7, "BL", {"BLowing", "", "height > 2m"}},
};

TEST_F(PresentWeatherTableTest, EveryEntryHasItsCodeAndNameLines) {
    for (const EntryCase& want : entryCases) {
        // Names the code in a failure message, since the checks below share the same source lines
        // for every row.
        SCOPED_TRACE(want.code);
        const PresentWeatherEntry& got = presentWeatherEntry(want.group, want.entry);
        EXPECT_TRUE(entryUsed(want.group, want.entry));
        EXPECT_EQ(got.code, want.code);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(got.lines[k], want.lines[k]) << "line " << k + 1;
    }
}

TEST_F(PresentWeatherTableTest, OnlyTheFourEmptyCategoryEntriesAndTheEighthDescriptorAreUnused) {
    // Group 2 has seven entries, group 3 has five and group 4 has seven. With the eight of group 1
    // that makes the 27 rows of entryCases, and these five complete the four groups of eight.
    const std::set<std::pair<int, int>> unused = {{2, 8}, {3, 6}, {3, 7}, {3, 8}, {4, 8}};
    for (int g = 1; g <= presentWeatherGroups; ++g) {
        for (int e = 1; e <= presentWeatherEntries; ++e) {
            SCOPED_TRACE(testing::Message() << "group " << g << " entry " << e);
            const bool empty = unused.count({g, e}) > 0;
            // Checked in both directions: an entry newly filled in fails here even if nobody adds
            // it to entryCases.
            EXPECT_EQ(entryUsed(g, e), !empty);
            if (!empty) continue;
            const PresentWeatherEntry& entry = presentWeatherEntry(g, e);
            EXPECT_EQ(entry.code, "");
            for (const std::string& line : entry.lines) EXPECT_EQ(line, "");
        }
    }
}

TEST_F(PresentWeatherTableTest, CodesAreTwoLettersThatLineOneSpellsInOrder) {
    for (int g = 1; g <= presentWeatherGroups; ++g) {
        for (int e = 1; e <= presentWeatherEntries; ++e) {
            if (!entryUsed(g, e)) continue;
            const PresentWeatherEntry& entry = presentWeatherEntry(g, e);
            SCOPED_TRACE(entry.code);
            // Must stop the test on failure, because both letters are indexed below.
            ASSERT_EQ(entry.code.size(), 2u);
            const std::string& name = entry.lines[0];
            const auto first = name.find(entry.code[0]);
            ASSERT_NE(first, std::string::npos);
            // The search starts after the first letter so that a doubled letter is not matched
            // twice at one place. For "SS" in "SandStorm" the first S is at 0 and the second is
            // found at 4. Case counts, which is why the names carry their odd capitals.
            EXPECT_NE(name.find(entry.code[1], first + 1), std::string::npos);
            for (const std::string& line : entry.lines) EXPECT_LE(characters(line), 30u) << line;
        }
    }
}

TEST_F(PresentWeatherTableTest, IceCrystalsAloneWriteThreeKmWithoutASpace) {
    EXPECT_EQ(presentWeatherEntry(1, 6).lines[2], "visibility = or < 3km");
    int spaced = 0;
    for (int g = 1; g <= presentWeatherGroups; ++g)
        for (int e = 1; e <= presentWeatherEntries; ++e) {
            // Unused entries need no check here: their lines are empty and match neither spelling.
            const std::string& condition = presentWeatherEntry(g, e).lines[2];
            if (condition.find("3km") != std::string::npos) {
                EXPECT_EQ(presentWeatherEntry(g, e).code, "IC");
            }
            spaced += condition.find("3 km") != std::string::npos;
        }
    EXPECT_EQ(spaced, 5);  // BR, DU, VA, HZ, FU
}

// Which lines a code shows follows from which are empty.
TEST_F(PresentWeatherTableTest, EntriesWithOnlyTheirFirstLineAreTheTwelveOfTheList) {
    // Gathers codes whose second and third lines are both empty. Comparing whole sets catches a
    // missing code as well as an extra one.
    std::set<std::string> lineOneOnly;
    for (int g = 1; g <= presentWeatherGroups; ++g)
        for (int e = 1; e <= presentWeatherEntries; ++e) {
            const PresentWeatherEntry& entry = presentWeatherEntry(g, e);
            if (entryUsed(g, e) && entry.lines[1].empty() && entry.lines[2].empty()) lineOneOnly.insert(entry.code);
        }
    const std::set<std::string> expected = {"DZ", "RA", "SN", "SG", "PE", "SA", "SQ", "FC", "SS", "DS", "SH", "FZ"};
    EXPECT_EQ(lineOneOnly, expected);
    // These three have a first and a third line but no second, so a reader of the table must skip
    // an empty line in the middle and not stop at it.
    for (const char* code : {"FG", "TS", "DR"}) {
        bool found = false;
        for (int g = 1; g <= presentWeatherGroups; ++g)
            for (int e = 1; e <= presentWeatherEntries; ++e) {
                const PresentWeatherEntry& entry = presentWeatherEntry(g, e);
                if (entry.code != code) continue;
                found = true;
                EXPECT_FALSE(entry.lines[0].empty()) << code;
                EXPECT_TRUE(entry.lines[1].empty()) << code;
                EXPECT_FALSE(entry.lines[2].empty()) << code;
            }
        // Without this, a code missing from the table would pass, as none of the checks in the
        // loop would run.
        EXPECT_TRUE(found) << code;
    }
}

TEST_F(PresentWeatherTableTest, CategoriesCarryTheCaptionsOfTheirAreas) {
    EXPECT_EQ(groupCaption(1), " Precipitation ");
    EXPECT_EQ(groupCaption(2), " Visibility reduction ");
    EXPECT_EQ(groupCaption(3), " Other phenomena ");
    EXPECT_EQ(groupCaption(0), "");
    EXPECT_EQ(groupCaption(5), "");
}

// The codes expected for one descriptor, in slot order, with empty strings after the last one
// used. The descriptor number is its entry in the descriptor group.
struct AssociationCase {
    int descriptor;
    const char* slots[5];
};

constexpr AssociationCase associationCases[] = {
    {1, {"TSRA", "TSSN", "TSPE", "TSGR", "TSGS"}},
    {2, {"SHRA", "SHSN", "SHGR", "SHGS", ""}},
    {3, {"FZDZ", "FZRA", "FZFG", "", ""}},
    {4, {"MIFG", "", "", "", ""}},
    {5, {"BCFG", "", "", "", ""}},
    {6, {"DRSA", "DRDU", "DRSN", "", ""}},
    {7, {"BLSA", "BLDU", "BLSN", "", ""}},
};

TEST_F(PresentWeatherTableTest, DescriptorAssociationsFillTheirSlotsFromTheFirst) {
    for (const AssociationCase& want : associationCases) {
        SCOPED_TRACE(want.descriptor);
        // Slots count from 1 while the array counts from 0, hence s - 1.
        for (int s = 1; s <= associationSlots; ++s)
            EXPECT_EQ(descriptorAssociation(want.descriptor, s), want.slots[s - 1]) << "slot " << s;
    }
}

// Each association is the descriptor followed by a phenomenon of the table.
TEST_F(PresentWeatherTableTest, AssociationsJoinTheDescriptorToAPhenomenonCode) {
    // Only groups 1 to 3 are collected, as group 4 holds the descriptors themselves. "FZFG", for
    // example, splits into "FZ", the third descriptor, and "FG", found in group 2.
    std::set<std::string> phenomena;
    for (int g = 1; g <= 3; ++g)
        for (int e = 1; e <= presentWeatherEntries; ++e)
            if (entryUsed(g, e)) phenomena.insert(presentWeatherEntry(g, e).code);
    for (int d = 1; d <= descriptorCount; ++d) {
        const std::string& descriptor = presentWeatherEntry(descriptorGroup, d).code;
        for (int s = 1; s <= associationSlots; ++s) {
            const std::string& slot = descriptorAssociation(d, s);
            if (slot.empty()) continue;
            SCOPED_TRACE(slot);
            ASSERT_EQ(slot.size(), 4u);
            EXPECT_EQ(slot.substr(0, 2), descriptor);
            EXPECT_EQ(phenomena.count(slot.substr(2)), 1u);
        }
    }
}

TEST_F(PresentWeatherTableTest, LookUpsOutsideTheTableReadAsEmpty) {
    // One step below and one step above the range of each index, then both negative. Only the
    // first pair has to name its type; the others take it from there.
    for (auto [g, e] : {std::pair{0, 1}, {5, 1}, {1, 0}, {1, 9}, {-1, -1}}) {
        EXPECT_FALSE(entryUsed(g, e));
        EXPECT_EQ(presentWeatherEntry(g, e).code, "");
    }
    // Descriptors run from 1 to 7 and slots from 1 to 5, so these are the nearest values outside.
    EXPECT_EQ(descriptorAssociation(0, 1), "");
    EXPECT_EQ(descriptorAssociation(8, 1), "");
    EXPECT_EQ(descriptorAssociation(1, 0), "");
    EXPECT_EQ(descriptorAssociation(1, 6), "");
}

TEST_F(PresentWeatherTableTest, BuildingAgainChangesNothing) {
    // SetUp has already built the table once, so this is the second build. One that appended to
    // the strings or moved entries along would show in the three checks below.
    buildPresentWeatherTable();
    EXPECT_EQ(presentWeatherEntry(1, 7).lines[0], "GR\u00eale");
    EXPECT_EQ(descriptorAssociation(1, 5), "TSGS");
    EXPECT_FALSE(entryUsed(2, 8));
}

// The table uses no screen value: it is there even when the display refuses
// to start and the program ends before any screen.
TEST(PresentWeatherTableStartUp, IsBuiltBeforeTheDisplayStarts) {
    // This suite has no fixture, so the test makes no call of its own to build the table and
    // leaves that to the program's start.
    CourseOptions options;
    options.video = false;
    Course c(options);
    ASSERT_TRUE(c.finished());
    EXPECT_EQ(c.exitCode(), 1);
    EXPECT_EQ(presentWeatherEntry(1, 1).code, "DZ");
    EXPECT_EQ(presentWeatherEntry(3, 1).lines[0], "tourbillon de POussi\u00e8re");
    EXPECT_EQ(descriptorAssociation(3, 3), "FZFG");
}

}  // namespace
