// The present-weather names: the two-letter codes of the phenomena in their
// three categories, the seven descriptors, the lines that spell each code out
// and the combinations allowed with each descriptor. Built once at start-up,
// constant afterwards.
#pragma once

#include <string>

constexpr int presentWeatherGroups = 4;     // three categories, then the descriptors
constexpr int presentWeatherEntries = 8;    // per group, some of them empty
constexpr int descriptorGroup = 4;
constexpr int descriptorCount = 7;
constexpr int associationSlots = 5;

struct PresentWeatherEntry {
    std::string code;      // two letters; empty for an unused entry
    std::string lines[3];  // 1: the name whose capitals spell the code;
                           // 2: the English name, if line 1 is not plain English;
                           // 3: the condition of use. Any may be empty.
};

struct PresentWeatherGroup {
    std::string caption;  // caption of the category area
    PresentWeatherEntry entries[presentWeatherEntries];
};

struct PresentWeatherTable {
    PresentWeatherGroup groups[presentWeatherGroups];
};

// For each descriptor, its combinations in slots of four letters, filled from
// the first; the rest are empty.
struct DescriptorAssociations {
    std::string slots[descriptorCount][associationSlots];
};

extern PresentWeatherTable presentWeatherTable;
extern DescriptorAssociations descriptorAssociations;

// Start-up, before the display: uses no screen value.
void buildPresentWeatherTable();

// Group 1 to 4, entry 1 to 8; anything else reads as an unused entry.
const PresentWeatherEntry& presentWeatherEntry(int group, int entry);
// Whether the entry holds a code.
bool entryUsed(int group, int entry);
// Caption of the category area of group 1 to 3; empty for anything else.
const std::string& groupCaption(int group);
// Slot 1 to 5 of descriptor 1 to 7; empty for anything else.
const std::string& descriptorAssociation(int descriptor, int slot);
