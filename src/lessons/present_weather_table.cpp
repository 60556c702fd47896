/*
 * Keeps the present-weather texts as constant C strings and copies them once into two global
 * tables of std::string, which the lookups then read by numbers that start at 1. The build step
 * has to come before the first lookup: until it has run, the strings are empty and every entry
 * reads as unused. A lookup outside the valid range answers with a reference to a shared empty
 * object, so callers can walk the whole grid without checking bounds themselves.
 */
#include "lessons/present_weather_table.h"

PresentWeatherTable presentWeatherTable;
DescriptorAssociations descriptorAssociations;

namespace {

struct EntryText {
    const char* code;
    const char* lines[3];
};

struct GroupText {
    const char* caption;
    EntryText entries[presentWeatherEntries];
};

// Unlisted entries are empty. Ice crystals keep "3km" without a space.
constexpr GroupText groupTexts[presentWeatherGroups] = {
    {" Precipitation ",
     {{"DZ", {"DriZzle", "", ""}},
      {"RA", {"RAin", "", ""}},
      {"SN", {"SNow", "", ""}},
      {"SG", {"Snow Grains", "", ""}},
      {"PE", {"ice PEllets", "", ""}},
      {"IC", {"Ice Crystals", "", "visibility = or < 3km"}},
      {"GR", {"GRêle", "Hail", "diameter > 5 mm"}},
      {"GS", {"GréSil", "Small hail", "diameter < 5 mm"}}}},
    {" Visibility reduction ",
     {{"FG", {"FoG", "", "visibility < 1 km"}},
      {"BR", {"BRume", "Mist", "visibility = or < 3 km"}},
      {"SA", {"SAnd", "", ""}},
      {"DU", {"DUst", "", "visibility = or < 3 km"}},
      {"VA", {"Volcanic Ashes", "", "visibility = or < 3 km"}},
      {"HZ", {"HaZe", "", "visibility = or < 3 km"}},
      {"FU", {"FUmée", "Smoke", "visibility = or < 3 km"}},
      {"", {"", "", ""}}}},
    {" Other phenomena ",
     {{"PO", {"tourbillon de POussière", "Dust whirl", ""}},
      {"SQ", {"SQuall", "", ""}},
      {"FC", {"Funnel Cloud", "", ""}},
      {"SS", {"SandStorm", "", ""}},
      {"DS", {"DustStorm", "", ""}},
      {"", {"", "", ""}},
      {"", {"", "", ""}},
      {"", {"", "", ""}}}},
    // The descriptors have no category area.
    {"",
     {{"TS", {"ThunderStorm", "", "Thunder heard"}},
      {"SH", {"SHowers", "", ""}},
      {"FZ", {"FreeZing", "", ""}},
      {"MI", {"MInce", "Shallow", "height < 2m"}},
      {"BC", {"BanC", "Bank", "visi < 1000m in the bank"}},
      {"DR", {"DRifting", "", "height < 2m"}},
      {"BL", {"BLowing", "", "height > 2m"}},
      {"", {"", "", ""}}}},
};

// Row order must match the descriptors in the last group above: FZ stands third there, so the
// third row holds its combinations. Fill a row with "" up to five slots, because a slot left out
// would be a null pointer, and the copy into the string table does not test for null here.
constexpr const char* associationTexts[descriptorCount][associationSlots] = {
    {"TSRA", "TSSN", "TSPE", "TSGR", "TSGS"},
    {"SHRA", "SHSN", "SHGR", "SHGS", ""},
    {"FZDZ", "FZRA", "FZFG", "", ""},
    {"MIFG", "", "", "", ""},
    {"BCFG", "", "", "", ""},
    {"DRSA", "DRDU", "DRSN", "", ""},
    {"BLSA", "BLDU", "BLSN", "", ""},
};

// Lookups hand out references to these two, so they must live as long as the program does.
const PresentWeatherEntry unusedEntry{};
const std::string emptyText;

}  // namespace

void buildPresentWeatherTable() {
    for (int g = 0; g < presentWeatherGroups; ++g) {
        const GroupText& source = groupTexts[g];
        PresentWeatherGroup& group = presentWeatherTable.groups[g];
        group.caption = source.caption;
        for (int e = 0; e < presentWeatherEntries; ++e) {
            const EntryText& from = source.entries[e];
            PresentWeatherEntry& to = group.entries[e];
            // A shortened initialiser leaves null pointers, which a std::string cannot be assigned
            // from; they are stored as empty text instead.
            to.code = from.code ? from.code : "";
            for (int k = 0; k < 3; ++k) to.lines[k] = from.lines[k] ? from.lines[k] : "";
        }
    }
    for (int d = 0; d < descriptorCount; ++d)
        for (int s = 0; s < associationSlots; ++s) descriptorAssociations.slots[d][s] = associationTexts[d][s];
}

const PresentWeatherEntry& presentWeatherEntry(int group, int entry) {
    // Numbers become indices by subtracting one: (4, 1) reads groups[3].entries[0], which is TS,
    // while (4, 9) gets the unused entry.
    if (group < 1 || group > presentWeatherGroups || entry < 1 || entry > presentWeatherEntries) return unusedEntry;
    return presentWeatherTable.groups[group - 1].entries[entry - 1];
}

// False for numbers out of range as well, since the fallback entry has an empty code.
bool entryUsed(int group, int entry) { return !presentWeatherEntry(group, entry).code.empty(); }

const std::string& groupCaption(int group) {
    // Group 4 passes this test; its caption is empty because the table stores it so.
    if (group < 1 || group > presentWeatherGroups) return emptyText;
    return presentWeatherTable.groups[group - 1].caption;
}

const std::string& descriptorAssociation(int descriptor, int slot) {
    // Descriptor 2, slot 3 reads slots[1][2], "SHGR"; slot 5 of the same descriptor is in range
    // but stored empty.
    if (descriptor < 1 || descriptor > descriptorCount || slot < 1 || slot > associationSlots) return emptyText;
    return descriptorAssociations.slots[descriptor - 1][slot - 1];
}
