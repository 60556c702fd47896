// Generating and encoding practice questions: the observation, today's
// report and its distractors, each checked by the own reader.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "today/encoder.h"
#include "today/generator.h"
#include "today/practice.h"

static void TodayQuestions10000(benchmark::State& state) {
    std::uint64_t first = 1;
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (std::uint64_t n = first; n < first + 10000; ++n) {
            // Not const: DoNotOptimize takes what it must not optimise away by
            // mutable reference (its const form is deprecated).
            today::Question q = today::makeQuestion(n, static_cast<today::QuestionKind>(n % 3));
            bytes += q.right.text().size();
            benchmark::DoNotOptimize(q);
        }
        first += 10000;
    }
    state.counters["questions"] = 10000;
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(TodayQuestions10000)->Unit(benchmark::kMillisecond);

// The weather and today's report alone, without the questions' distractors.
static void TodayReports10000(benchmark::State& state) {
    std::uint64_t first = 1;
    for (auto _ : state) {
        for (std::uint64_t n = first; n < first + 10000; ++n) {
            today::Report report = today::encode(today::generateObservation(n));
            benchmark::DoNotOptimize(report);
        }
        first += 10000;
    }
}
BENCHMARK(TodayReports10000)->Unit(benchmark::kMillisecond);
