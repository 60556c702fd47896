#include "today/practice.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>

#include "today/decoder.h"
#include "today/encoder.h"
#include "today/generator.h"
#include "platform/graphics.h"
#include "ui/display.h"

namespace today {

namespace {

constexpr const char* kindNames[] = {"right", "mistake", "clouds"};

// A second stream from the same number, for the choices that follow the
// weather; the attempt numbers the observations tried in turn.
std::uint64_t stream(std::uint64_t number, std::uint64_t salt) { return Random(number ^ (salt * 0xD1B54A32D192ED03ull)).next(); }

// The mistakes that fit almost every report come less often than the
// others, so that the questions go round the whole table.
int weight(MistakeId id) {
    switch (id) {
        case MistakeId::TimeWithoutDay:
        case MistakeId::VisibilityRounding:
        case MistakeId::QnhRounding:
        case MistakeId::Kmh:
        case MistakeId::MistAbove5000:
        case MistakeId::HazeAbove5000: return 1;
        default: return 6;
    }
}

// needed distractors for the question, drawn by weight from the whole table
// without replacement: a mistake that has no place in this report, would be
// read as a valid report of the observation, or reads as one picked already
// is passed over. Only the mistakes drawn are made and checked, which
// amounts to drawing by weight among those that qualify. Fewer than needed
// when too few qualify.
std::vector<Distractor> pickDistractors(const Observation& o, const Report& right, std::size_t needed, bool oneUnit,
                                        Random& r) {
    std::vector<MistakeId> left;
    int total = 0;
    for (int i = 0; i < mistakeCount; ++i) {
        left.push_back(static_cast<MistakeId>(i));
        total += weight(left.back());
    }
    std::vector<Distractor> picked;
    while (picked.size() < needed && !left.empty()) {
        int roll = r.below(total);
        auto at = left.begin();
        while ((roll -= weight(*at)) >= 0) ++at;
        const MistakeId id = *at;
        total -= weight(id);
        left.erase(at);
        std::optional<Report> wrong = makeMistake(id, o, right);
        if (!wrong) continue;
        if (oneUnit && difference(right, *wrong).wrongCount != 1) continue;
        // Two distractors that read the same would leave two right-looking choices.
        if (std::any_of(picked.begin(), picked.end(), [&](const Distractor& d) { return d.report == *wrong; })) continue;
        if (validReport(o, wrong->text())) continue;
        picked.push_back({id, std::move(*wrong)});
    }
    return picked;
}

bool usableScene(const Observation& o) {
    if (o.skyObscured || o.cloudsNotObserved || o.cbDetectedOnly || o.tcuDetectedOnly || o.clouds.size() < 2) return false;
    for (std::size_t i = 1; i < o.clouds.size(); ++i)
        if (o.clouds[i].base == o.clouds[i - 1].base) return false;  // one label, one group
    return std::none_of(o.clouds.begin(), o.clouds.end(), [](const Cloud& c) { return c.typeNotObserved; });
}

bool hasGroup(const Report& r, GroupKind kind, const char* text = nullptr) {
    return std::any_of(r.groups.begin(), r.groups.end(), [&](const Group& g) { return g.kind == kind && (!text || g.text == text); });
}

void cloudsQuestion(Question& q) {
    const Observation& o = q.observation;
    for (const Cloud& c : o.clouds) {
        CloudLayer layer;
        layer.area.caption = describeCloud(c);
        layer.area.state = Pink;
        q.groups1993.push_back(encodeCloudGroup(layer.area.caption));
        q.scene.push_back(layer);
    }
    q.layersToReport = reportedLayers(o);
    for (int i : q.layersToReport) q.cloudGroups.push_back(cloudGroup(o.clouds[i]));
    if (q.cloudGroups.empty()) q.cloudGroups.push_back("NSC");
}

}  // namespace

const char* questionKindName(QuestionKind k) { return kindNames[static_cast<int>(k)]; }

std::vector<Report> Question::choices() const {
    std::vector<Report> three;
    for (const Distractor& d : distractors) three.push_back(d.report);
    three.insert(three.begin() + std::min<int>(rightChoice, static_cast<int>(three.size())), right);
    return three;
}

Difference difference(const Report& right, const Report& wrong) {
    const auto& a = right.groups;
    const auto& b = wrong.groups;
    std::size_t front = 0;
    while (front < a.size() && front < b.size() && a[front] == b[front]) ++front;
    std::size_t back = 0;
    while (back < a.size() - front && back < b.size() - front && a[a.size() - 1 - back] == b[b.size() - 1 - back]) ++back;
    return {static_cast<int>(front), static_cast<int>(b.size() - front - back), static_cast<int>(a.size() - front - back)};
}

Question makeQuestion(std::uint64_t number, QuestionKind kind) {
    Question q;
    q.number = number;
    q.kind = kind;
    for (std::uint64_t attempt = 0;; ++attempt) {
        q.observation = generateObservation(attempt == 0 ? number : stream(number, attempt));
        q.right = encode(q.observation);
        if (kind == QuestionKind::Clouds) {
            // A CAVOK report has no cloud group to answer with.
            if (!usableScene(q.observation) || hasGroup(q.right, GroupKind::Cavok)) continue;
            cloudsQuestion(q);
            return q;
        }
        const std::size_t needed = kind == QuestionKind::Right ? 2 : 1;
        Random r(stream(number, 1000 + attempt));
        q.distractors = pickDistractors(q.observation, q.right, needed, kind == QuestionKind::Mistake, r);
        if (q.distractors.size() < needed) {
            q.distractors.clear();
            continue;
        }
        if (kind == QuestionKind::Right) q.rightChoice = r.below(3);
        else q.wrongGroup = difference(q.right, q.distractors[0].report).first;
        return q;
    }
}

std::vector<Frequency> generatorFrequencies(std::uint64_t first, int count) {
    struct Feature {
        const char* what;
        bool (*holds)(const Observation&, const Report&);
    };
    static constexpr Feature features[] = {
        {"CAVOK", [](const Observation&, const Report& r) { return hasGroup(r, GroupKind::Cavok); }},
        {"NSC", [](const Observation&, const Report& r) { return hasGroup(r, GroupKind::Cloud, "NSC"); }},
        {"NCD", [](const Observation&, const Report& r) { return hasGroup(r, GroupKind::Cloud, "NCD"); }},
        {"vertical visibility", [](const Observation& o, const Report&) { return o.skyObscured; }},
        {"fog (FG)", [](const Observation& o, const Report&) {
             return std::any_of(o.weather.begin(), o.weather.end(), [](const Weather& w) { return w.has(Phenomenon::FG); });
         }},
        {"mist (BR)", [](const Observation& o, const Report&) {
             return std::any_of(o.weather.begin(), o.weather.end(), [](const Weather& w) { return w.has(Phenomenon::BR); });
         }},
        {"haze or smoke", [](const Observation& o, const Report&) {
             return std::any_of(o.weather.begin(), o.weather.end(), [](const Weather& w) { return w.has(Phenomenon::HZ) || w.has(Phenomenon::FU); });
         }},
        {"thunderstorm (TS)", [](const Observation& o, const Report&) {
             return std::any_of(o.weather.begin(), o.weather.end(), [](const Weather& w) { return w.descriptor == Descriptor::TS; });
         }},
        {"snow", [](const Observation& o, const Report&) {
             return std::any_of(o.weather.begin(), o.weather.end(), [](const Weather& w) { return w.has(Phenomenon::SN); });
         }},
        {"CB", [](const Observation& o, const Report&) {
             return o.cbDetectedOnly || std::any_of(o.clouds.begin(), o.clouds.end(), [](const Cloud& c) { return c.genus == Cumulonimbus; });
         }},
        {"TCU", [](const Observation& o, const Report&) {
             return std::any_of(o.clouds.begin(), o.clouds.end(), [](const Cloud& c) { return c.genus == Towercumulus; });
         }},
        {"RVR", [](const Observation&, const Report& r) { return hasGroup(r, GroupKind::RunwayRange); }},
        {"minimum visibility", [](const Observation& o, const Report&) { return minimumVisibilityRequired(o.visibility); }},
        {"VRB", [](const Observation&, const Report& r) {
             return std::any_of(r.groups.begin(), r.groups.end(), [](const Group& g) { return g.kind == GroupKind::Wind && g.text.rfind("VRB", 0) == 0; });
         }},
        {"calm", [](const Observation& o, const Report&) { return o.wind.speed == 0; }},
        {"gusts (G)", [](const Observation& o, const Report&) {
             return o.wind.speed > 0 && o.wind.gust - o.wind.speed >= (o.wind.unit == SpeedUnit::Knots ? 10 : 5);
         }},
        {"wind in MPS", [](const Observation& o, const Report&) { return o.wind.unit == SpeedUnit::MetresPerSecond; }},
        {"AUTO", [](const Observation& o, const Report&) { return o.automatic; }},
        {"SPECI", [](const Observation& o, const Report&) { return o.name == ReportName::Speci; }},
        {"COR", [](const Observation& o, const Report&) { return o.corrected; }},
        {"recent weather (RE)", [](const Observation& o, const Report&) { return !o.recent.empty(); }},
        {"wind shear (WS)", [](const Observation& o, const Report&) { return o.windShearAllRunways || !o.windShearRunways.empty(); }},
        {"minimum sector altitude", [](const Observation& o, const Report&) { return o.sectorAltitude > 0; }},
    };
    std::vector<Frequency> rows;
    for (int c = 0; c < climateCount; ++c) rows.push_back({std::string("climate: ") + climateName(static_cast<Climate>(c)), 0});
    for (const Feature& f : features) rows.push_back({f.what, 0});
    for (int i = 0; i < count; ++i) {
        const Observation o = generateObservation(first + i);
        const Report r = encode(o);
        ++rows[static_cast<int>(o.climate)].count;
        for (std::size_t k = 0; k < std::size(features); ++k) rows[climateCount + k].count += features[k].holds(o, r);
    }
    return rows;
}

namespace {

// How far a genus symbol rises above its base line, in its vertical units
// (the drawings of the cloud symbols), and the size each is drawn at where
// the sky has room: the towers large, the middle clouds small, as the
// clouds exercise draws them.
constexpr int symbolRise[cloudGenusCount] = {2, 2, 8, 13, 12, 2, 0, 2, 1, 2, 0};
constexpr int preferredSize[cloudGenusCount] = {2, 2, 2, 3, 3, 1, 2, 1, 2, 1, 2};

int riseOf(const CloudLayer& layer) {
    // The stroke's thickness above the outline.
    return symbolRise[labelGenus(layer.area.caption)] * symbolUnitY(layer.size) + 2;
}

}  // namespace

void placeCloudScene(std::vector<CloudLayer>& scene) {
    if (scene.empty()) return;
    // Inside the sky of the questions (rows 3 to 18 of 25): the lowest base
    // line above the highest hill, the highest symbol under the sky's top.
    // A label's box stands clear of the symbols of the layer below it, and
    // what room is left goes evenly between the layers, lowest lowest.
    const int skyTop = zoneY(3, 25), skyBottom = zoneY(18, 25);
    const int hills = 3 * rowScaled((screenX(19, 20) - screenX(1, 20)) / 35);  // as the ground is drawn
    // Three pixels between a layer and the next, one where the sky is short.
    int gap = 3;
    const auto bottom = [&] { return skyBottom - hills - gap; };
    const auto top = [&] { return skyTop + gap; };
    textDefaults();  // the labels' font
    const int half = platform::textheight("A") / 2 + 2 + 1;  // the label's box and a pixel
    for (CloudLayer& layer : scene) layer.size = preferredSize[labelGenus(layer.area.caption)];
    const auto step = [&](std::size_t i) { return std::max(riseOf(scene[i - 1]), half) + gap + half; };
    const auto needed = [&] {
        int total = std::max(riseOf(scene.back()), half);
        for (std::size_t i = 1; i < scene.size(); ++i) total += step(i);
        return total;
    };
    // Where the sky is short, the tallest symbols shrink first, then the gaps.
    while (needed() > bottom() - top()) {
        auto tallest = scene.end();
        for (auto it = scene.begin(); it != scene.end(); ++it)
            if (it->size > 0 && (tallest == scene.end() || riseOf(*it) > riseOf(*tallest))) tallest = it;
        if (tallest != scene.end()) --tallest->size;
        else if (gap > 1) gap = 1;
        else break;
    }
    const int spare = std::max(0, bottom() - top() - needed()) / static_cast<int>(scene.size());
    // Labels staggered across the sky, the lowest over the valley at 3/10.
    constexpr int columns[] = {3, 2, 4};
    int y = bottom();
    for (std::size_t i = 0; i < scene.size(); ++i) {
        if (i > 0) y -= step(i) + spare;
        CloudLayer& layer = scene[i];
        layer.xStart = screenX(columns[i % 3], 10);
        // A stratus's longest strokes reach 5 units past its width.
        const bool stratus = labelGenus(layer.area.caption) == Stratus;
        layer.xEnd = screenX(19, 20) - (stratus ? 5 * symbolUnit(layer.size) + 1 : 0);
        layer.y = y;
    }
}

}  // namespace today
