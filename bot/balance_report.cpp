// The balance report's table and chart.
#include "bot/balance_report.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "levels/level_stars.h"

namespace autoplay {

namespace {

// The precision comes in through the `*`, so 12.34 with one decimal gives "12.3". snprintf cuts
// the text at 63 characters rather than overrun the buffer.
std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Counts dishes handed over, not customers: 30 dishes in 90 seconds of play give 20 a minute. A
// level with no play time gives 0 instead of a division by zero.
double dishesPerMinute(const LevelOutcome& level) {
    return level.playSeconds > 0 ? level.counts.served * 60.0 / level.playSeconds : 0.0;
}

// The cast keeps the fraction: 30 s left of 120 s is 0.25. A level with no time given counts as 0,
// which sorts it among the tight ones.
double marginShare(const LevelOutcome& level) {
    return level.timeGiven > 0 ? static_cast<double>(level.margin()) / level.timeGiven : 0.0;
}

// Replaces an existing file. `error` is written only on failure.
bool writeFile(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes the buffer, so the one check below catches a failed open, a failed write and
    // a failed flush alike.
    file.close();
    if (!file) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

} // namespace

// "out/balance.md" becomes "out/balance.svg", and a name without an extension gains one. The
// report's own name must not end in .svg, or the chart would overwrite it.
std::string chartFileFor(const std::string& reportFile) {
    return std::filesystem::path(reportFile).replace_extension(".svg").string();
}

std::string balanceMarkdown(const std::vector<LevelOutcome>& levels, const std::string& chartName) {
    std::string md = "# Balance of the levels as the bot plays them\n\n";
    int won = 0, stars = 0, threeStars = 0;
    for (const LevelOutcome& level : levels) {
        won += level.won ? 1 : 0;
        stars += level.stars;
        threeStars += level.stars == kMaxStars ? 1 : 0;
    }
    md += "Levels won: " + std::to_string(won) + " of " + std::to_string(levels.size()) +
          ". Time used is the level clock's seconds gone when the last customer was served; the "
          "margin is "
          "what was left. Dishes include drinks, ice cream and fries.\n\n";
    // The percentages are built from the star constants, so the text follows when the thresholds
    // change.
    md += "Stars earned: " + std::to_string(stars) + " of " +
          std::to_string(kMaxStars * static_cast<int>(levels.size())) + ", three on " +
          std::to_string(threeStars) + " levels. A win earns three stars with " +
          fixed(100.0 * kThreeStarsShareLeft, 0) + "% of the clock left or more, two with " +
          fixed(100.0 * kTwoStarsShareLeft, 0) + "%, one otherwise.\n\n";
    md += "| Level | Customers | Time given (s) | Time used (s) | Margin (s) | Margin | Dishes | "
          "Dishes per minute | Result | Stars |\n";
    // The header, this alignment row and each level's row must keep the same ten columns in the
    // same order.
    md += "|---:|---:|---:|---:|---:|---:|---:|---:|---|---:|\n";
    for (const LevelOutcome& level : levels) {
        md += "| " + std::to_string(level.level) + " | " + std::to_string(level.served) + " of " +
              std::to_string(level.customers) + " | " + std::to_string(level.timeGiven) + " | " +
              std::to_string(level.timeUsed) + " | " + std::to_string(level.margin()) + " | " +
              fixed(100.0 * marginShare(level), 0) + "% | " + std::to_string(level.counts.served) +
              " | " + fixed(dishesPerMinute(level), 1) + " | " + (level.won ? "won" : "lost") +
              " | " + std::to_string(level.stars) + " |\n";
    }
    // Sorts a copy, as the table keeps the caller's order. Levels with equal shares stay in that
    // order too.
    std::vector<LevelOutcome> tight = levels;
    std::stable_sort(tight.begin(), tight.end(), [](const LevelOutcome& a, const LevelOutcome& b) {
        return marginShare(a) < marginShare(b);
    });
    md += "\n## Tightest levels\n\n";
    for (size_t i = 0; i < tight.size() && i < 5; ++i) {
        const LevelOutcome& level = tight[i];
        md += "- Level " + std::to_string(level.level) + ": " + std::to_string(level.margin()) +
              " s of " + std::to_string(level.timeGiven) + " s left (" +
              fixed(100.0 * marginShare(level), 0) + "%), " + std::to_string(level.customers) +
              " customers, " + fixed(dishesPerMinute(level), 1) + " dishes a minute\n";
    }
    md += "\n![Time used against time given](" + chartName + ")\n";
    return md;
}

std::string balanceChartSvg(const std::vector<LevelOutcome>& levels) {
    constexpr double kWidth = 960, kHeight = 480, kLeft = 60, kRight = 20, kTop = 40, kBottom = 50;
    // Starting at 100 keeps the scale above zero, so `y` can divide by it even when there are no
    // levels.
    int maxTime = 100;
    for (const LevelOutcome& level : levels)
        maxTime = std::max(maxTime, level.timeGiven);
    // Rounds up to a full hundred so that the top grid line meets the plot's edge: 230 becomes
    // 300, and 300 stays 300.
    maxTime = (maxTime + 99) / 100 * 100;
    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    const double slot = levels.empty() ? plotW : plotW / static_cast<double>(levels.size());
    // SVG's y grows downwards, hence the flip. The plot is 390 high, so with a maximum of 300, 0 s
    // lies at 430, 150 s at 235 and 300 s at 40.
    auto y = [&](double seconds) { return kTop + plotH * (1.0 - seconds / maxTime); };

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + fixed(kWidth, 0) +
                      "\" height=\"" + fixed(kHeight, 0) +
                      "\" font-family=\"sans-serif\" font-size=\"11\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<text x=\"" + fixed(kWidth / 2, 0) +
           "\" y=\"22\" text-anchor=\"middle\" font-size=\"15\">Time used "
           "(dark) against time given (light), seconds, by level</text>\n";
    for (int t = 0; t <= maxTime; t += 100) {
        svg += "<line x1=\"" + fixed(kLeft, 1) + "\" x2=\"" + fixed(kWidth - kRight, 1) +
               "\" y1=\"" + fixed(y(t), 1) + "\" y2=\"" + fixed(y(t), 1) + "\" stroke=\"#ddd\"/>\n";
        svg += "<text x=\"" + fixed(kLeft - 6, 1) + "\" y=\"" + fixed(y(t) + 4, 1) +
               "\" text-anchor=\"end\">" + std::to_string(t) + "</text>\n";
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelOutcome& level = levels[i];
        const double x = kLeft + slot * static_cast<double>(i);
        const double w = std::max(1.0, slot * 0.8);
        // The light bar must come before the dark one, because SVG paints in document order and
        // the wider bar would hide the other. A rect hangs from its top edge, so its height is the
        // distance down to y(0).
        svg += "<rect x=\"" + fixed(x + slot * 0.1, 1) + "\" y=\"" + fixed(y(level.timeGiven), 1) +
               "\" width=\"" + fixed(w, 1) + "\" height=\"" + fixed(y(0) - y(level.timeGiven), 1) +
               "\" fill=\"#b8d4ee\"/>\n";
        svg += "<rect x=\"" + fixed(x + slot * 0.25, 1) + "\" y=\"" + fixed(y(level.timeUsed), 1) +
               "\" width=\"" + fixed(std::max(1.0, slot * 0.5), 1) + "\" height=\"" +
               fixed(y(0) - y(level.timeUsed), 1) + "\" fill=\"" +
               (level.won ? "#1f5a96" : "#c0392b") + "\"/>\n";
        // Up to 15 levels are all labelled. Beyond that only level 1 and multiples of five are,
        // going by the level's number and not its place in the list.
        if (levels.size() <= 15 || level.level % 5 == 0 || level.level == 1)
            svg += "<text x=\"" + fixed(x + slot / 2, 1) + "\" y=\"" +
                   fixed(kHeight - kBottom + 16, 1) + "\" text-anchor=\"middle\">" +
                   std::to_string(level.level) + "</text>\n";
    }
    svg += "<text x=\"" + fixed(kLeft + plotW / 2, 0) + "\" y=\"" + fixed(kHeight - 12, 0) +
           "\" text-anchor=\"middle\">level (a red bar: lost)</text>\n";
    svg += "</svg>\n";
    return svg;
}

// The report is written first. If that fails the chart is not attempted; if only the chart fails,
// the new report stays on disk although the result is false.
bool writeBalanceReport(const std::string& reportFile, const std::vector<LevelOutcome>& levels,
                        std::string& error) {
    const std::string chart = chartFileFor(reportFile);
    // Only the chart's file name goes into the link, since both files share a directory and the
    // link is resolved from the report's place.
    return writeFile(reportFile,
                     balanceMarkdown(levels, std::filesystem::path(chart).filename().string()),
                     error) &&
           writeFile(chart, balanceChartSvg(levels), error);
}

} // namespace autoplay
