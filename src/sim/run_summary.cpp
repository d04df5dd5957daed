/*
 * Condenses run outcomes into one summary per hero and renders the summaries as a text table or as
 * JSON. Summarize groups the runs, takes the quartiles and counts the endings, sorted by
 * frequency; the table relies on that order to show the commonest ones first.
 */
#include "sim/run_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace torchward::sim {
namespace {

// Reads the value at a share of the way through a sorted list, interpolating between the two
// nearest. For 10, 20, 30, 40 and a share of 0.25 the position is 0.75, which gives 10 + 0.75 * 10
// = 17.5. The list must not be empty, or size() - 1 would wrap around.
double Rank(const std::vector<double>& sorted, double share) {
  const double position = share * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<std::size_t>(std::floor(position));
  // With a single value there is none above; the cap keeps the index inside the list.
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  const double part = position - static_cast<double>(below);
  return sorted[below] + part * (sorted[above] - sorted[below]);
}

std::string Figures(const Quartiles& quartiles) {
  // Three numbers of five characters and two spaces make 17, the width of the table's columns; a
  // number of 1000 or more makes the text wider.
  char text[64];
  std::snprintf(text, sizeof text, "%5.1f %5.1f %5.1f", quartiles.lower, quartiles.median,
                quartiles.upper);
  return text;
}

nlohmann::json QuartilesJson(const Quartiles& quartiles) {
  return {{"p25", quartiles.lower}, {"median", quartiles.median}, {"p75", quartiles.upper}};
}

// The most frequent endings, as "Goblin 41%".
std::string TopEndings(const HeroSummary& summary, std::size_t shown) {
  std::ostringstream text;
  for (std::size_t i = 0; i < std::min(shown, summary.endings.size()); ++i) {
    const auto& [name, count] = summary.endings[i];
    // Percentages are of all the hero's runs, so the endings shown need not add up to 100.
    text << (i > 0 ? ", " : "") << name << ' '
         << std::lround(100.0 * static_cast<double>(count) / static_cast<double>(summary.runs))
         << '%';
  }
  return text.str();
}

}  // namespace

// The values are taken by copy, so sorting them leaves the caller's list in its order.
Quartiles QuartilesOf(std::vector<double> values) {
  if (values.empty()) {
    throw std::invalid_argument("no values to take quartiles of");
  }
  std::sort(values.begin(), values.end());
  return {Rank(values, 0.25), Rank(values, 0.5), Rank(values, 0.75)};
}

std::vector<HeroSummary> Summarize(const std::vector<RunOutcome>& outcomes) {
  std::vector<std::string> order;
  std::map<std::string, std::vector<const RunOutcome*>> byHero;
  for (const RunOutcome& outcome : outcomes) {
    auto& runs = byHero[outcome.hero];
    // An empty list means the hero's first run. The separate order list keeps heroes as they first
    // appear, since the map would sort them by name.
    if (runs.empty()) {
      order.push_back(outcome.hero);
    }
    runs.push_back(&outcome);
  }
  std::vector<HeroSummary> summaries;
  for (const std::string& hero : order) {
    // Every hero in the order list has at least one run, so QuartilesOf does not throw here and
    // the share below never divides by zero.
    const std::vector<const RunOutcome*>& runs = byHero[hero];
    std::vector<double> turns;
    std::vector<double> coins;
    std::vector<double> tiers;
    std::map<std::string, std::size_t> endings;
    std::size_t past = 0;
    for (const RunOutcome* run : runs) {
      turns.push_back(run->turns);
      coins.push_back(run->coins);
      tiers.push_back(run->tier);
      past += run->tier > 0 ? 1 : 0;
      ++endings[run->endedBy];
    }
    HeroSummary summary{
        .hero = hero,
        .runs = runs.size(),
        .turns = QuartilesOf(turns),
        .coins = QuartilesOf(coins),
        .tier = QuartilesOf(tiers),
        .pastTierZero = static_cast<double>(past) / static_cast<double>(runs.size()),
        .endings = {endings.begin(), endings.end()}};
    // The map hands the endings over sorted by name, and a stable sort keeps that order among
    // equal counts, so the result is repeatable.
    std::stable_sort(summary.endings.begin(), summary.endings.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    summaries.push_back(std::move(summary));
  }
  return summaries;
}

std::string SummaryTable(const std::vector<HeroSummary>& summaries, const std::string& policy) {
  std::ostringstream table;
  table << "policy " << policy << "; each column: lower quartile, median, upper quartile\n";
  char line[256];
  std::snprintf(line, sizeof line, "%-14s %6s  %-17s  %-17s  %-17s  %7s  %s\n", "hero", "runs",
                "turns", "coins", "tier", ">tier0", "ended by");
  table << line;
  for (const HeroSummary& summary : summaries) {
    // The percentage takes six characters plus its sign, matching the seven of the heading. The
    // endings are added outside the buffer, so their length is not bound by it.
    std::snprintf(line, sizeof line, "%-14s %6zu  %-17s  %-17s  %-17s  %6.0f%%  ",
                  summary.hero.c_str(), summary.runs, Figures(summary.turns).c_str(),
                  Figures(summary.coins).c_str(), Figures(summary.tier).c_str(),
                  100 * summary.pastTierZero);
    table << line << TopEndings(summary, 4) << '\n';
  }
  return table.str();
}

std::string SummaryJson(const std::vector<HeroSummary>& summaries, const std::string& policy) {
  nlohmann::json heroes = nlohmann::json::array();
  for (const HeroSummary& summary : summaries) {
    nlohmann::json endings = nlohmann::json::object();
    for (const auto& [name, count] : summary.endings) {
      // All endings go in here, not just the top four. A JSON object of this library sorts its
      // keys, so the order by frequency is lost and readers must go by the counts.
      endings[name] = count;
    }
    heroes.push_back({{"hero", summary.hero},
                      {"runs", summary.runs},
                      {"turns", QuartilesJson(summary.turns)},
                      {"coins", QuartilesJson(summary.coins)},
                      {"tier", QuartilesJson(summary.tier)},
                      {"pastTierZero", summary.pastTierZero},
                      {"endedBy", endings}});
  }
  return nlohmann::json{{"policy", policy}, {"heroes", heroes}}.dump();
}

}  // namespace torchward::sim
