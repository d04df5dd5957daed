#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "sim/run_outcome.h"

namespace torchward::sim {

// The lower quartile, median and upper quartile of some numbers (linear between ranks).
struct Quartiles {
  double lower = 0;
  double median = 0;
  double upper = 0;
  bool operator==(const Quartiles&) const = default;
};

// Requires at least one value.
Quartiles QuartilesOf(std::vector<double> values);

// One hero's runs in figures.
struct HeroSummary {
  std::string hero;
  std::size_t runs = 0;
  Quartiles turns;
  Quartiles coins;
  Quartiles tier;
  // The share of runs that ended above tier 0.
  double pastTierZero = 0;
  // What ended the runs and how often, most often first (equals by name).
  std::vector<std::pair<std::string, std::size_t>> endings;
};

// One summary per hero, in the order the heroes first appear among the outcomes.
std::vector<HeroSummary> Summarize(const std::vector<RunOutcome>& outcomes);

// The summaries as a table for people, and as one JSON document.
std::string SummaryTable(const std::vector<HeroSummary>& summaries, const std::string& policy);
std::string SummaryJson(const std::vector<HeroSummary>& summaries, const std::string& policy);

}  // namespace torchward::sim
