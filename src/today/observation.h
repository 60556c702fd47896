// One weather observation at an aerodrome as plain values: what the
// observer or the automatic system measured, before any rule of the code
// rounds, selects or leaves out anything. Today's encoder turns it into a
// report; the generator makes them; the practice questions show them.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "lessons/cloud_symbols.h"

namespace today {

enum class Climate : std::uint8_t { Maritime, ContinentalWinter, Tropical, Mountain };
constexpr int climateCount = 4;
const char* climateName(Climate c);

enum class ReportName : std::uint8_t { Metar, Speci };
enum class SpeedUnit : std::uint8_t { Knots, MetresPerSecond };

// The eight points of the compass, clockwise from north.
enum class Compass : std::uint8_t { N, NE, E, SE, S, SW, W, NW };
const char* compassLetters(Compass c);

struct Wind {
    SpeedUnit unit = SpeedUnit::Knots;
    int direction = 0;       // mean over the 10 minutes, degrees 1 to 360; not read when calm
    int speed = 0;           // mean, in the unit; 0 is calm
    int gust = 0;            // highest speed in the 10 minutes; 0 when it is no more than the mean
    bool noDirection = false;  // no mean direction can be found (a thunderstorm over the aerodrome)
    // The extreme directions, clockwise from the first to the second, in
    // tens of degrees; both 0 when the direction did not vary.
    int extremeFrom = 0, extremeTo = 0;
    int variation() const;   // the total variation in degrees, 0 to 359
};

struct Visibility {
    bool notObserved = false;  // an automatic system that cannot measure it
    int prevailing = 0;        // metres
    int minimum = 0;           // the lowest in any direction, metres
    Compass minimumDirection = Compass::N;
    int maximum = 0;           // the highest, metres, with its direction
    Compass maximumDirection = Compass::N;
};

enum class RunwaySide : std::uint8_t { None, Left, Centre, Right };

struct RunwayRange {
    int runway = 27;  // the number painted at the threshold, 1 to 36
    RunwaySide side = RunwaySide::None;
    int mean = 0;                     // 10-minute mean, metres
    int oneMinuteLow = 0, oneMinuteHigh = 0;  // extremes of the 1-minute means
    int lowerLimit = 50, upperLimit = 2000;   // what the system can measure
    // Means of the first and the last 5 minutes; -1 when no tendency can be found.
    int firstHalf = -1, lastHalf = -1;
};
std::string runwayDesignator(int runway, RunwaySide side);  // "27L", "09"

enum class Intensity : std::uint8_t { Light, Moderate, Heavy };
enum class Descriptor : std::uint8_t { None, MI, BC, PR, DR, BL, SH, TS, FZ };
enum class Phenomenon : std::uint8_t {
    DZ, RA, SN, SG, PL, IC, GR, GS, UP,  // precipitation (UP: unidentified, automatic systems)
    FG, BR, SA, DU, HZ, FU, VA,          // obscuration
    PO, SQ, FC, SS, DS,                  // other
};
const char* phenomenonCode(Phenomenon p);
const char* descriptorCode(Descriptor d);
bool isPrecipitation(Phenomenon p);

// One present-weather phenomenon: intensity, proximity, descriptor and up
// to three phenomena, the dominant precipitation first.
struct Weather {
    Intensity intensity = Intensity::Moderate;
    bool vicinity = false;
    Descriptor descriptor = Descriptor::None;
    std::array<Phenomenon, 3> phenomena{};
    int count = 0;
    bool has(Phenomenon p) const;
    bool takesIntensity() const;  // precipitation, FC, DS and SS
};

Weather makeWeather(Descriptor d, std::initializer_list<Phenomenon> phenomena, Intensity i = Intensity::Moderate,
                    bool vicinity = false);

// One cloud layer as observed: its cover, its base above the aerodrome in
// metres and its genus (the course's genus table).
struct Cloud {
    int oktas = 0;  // 1 to 8
    int base = 0;   // metres
    CloudGenus genus = Stratocumulus;
    bool typeNotObserved = false;  // automatic: cloud detected, type unknown
};

struct Observation {
    ReportName name = ReportName::Metar;
    bool corrected = false;
    bool missing = false;    // NIL: nothing else is read
    bool automatic = false;  // AUTO: no human intervention
    Climate climate = Climate::Maritime;
    std::string station = "LFEM";
    int day = 1, hour = 0, minute = 0;  // UTC
    Wind wind;
    Visibility visibility;
    std::vector<RunwayRange> runways{};  // the system's RVR, up to four runways
    std::vector<Weather> weather{};    // up to three
    bool weatherNotObserved = false;   // automatic: //
    std::vector<Cloud> clouds{};       // lowest first
    bool cloudsNotObserved = false;    // automatic: //////
    bool cbDetectedOnly = false;       // automatic: CB detected, amount and height unknown
    bool tcuDetectedOnly = false;      // automatic: the same for TCU
    bool skyObscured = false;          // vertical visibility instead of clouds
    int verticalVisibility = -1;       // metres; -1 when the value is missing
    int sectorAltitude = 0;            // the highest minimum sector altitude in metres; 0 in flat country
    int temperature = 0, dewPoint = 0;  // tenths of a degree Celsius
    int qnh = 10130;                    // tenths of a hectopascal
    std::vector<Weather> recent{};      // since the last report, not now; up to three
    bool windShearAllRunways = false;
    std::vector<std::pair<int, RunwaySide>> windShearRunways{};
};

// The observation in plain words, one labelled line each, as the
// observation panel shows it: "Wind" "240° 14 kt, gusts 26 kt".
struct ObservationLine {
    std::string label;
    std::string value;
};
std::vector<ObservationLine> describe(const Observation& o);
std::string describeWeather(const Weather& w);
std::string describeCloud(const Cloud& c);  // the cloud scenes' label: "3 Sc 1200 m"
std::string describeTenths(int tenths);      // "21.3", "-1.5"

}  // namespace today
