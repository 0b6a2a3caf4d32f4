/*
 * Writes the chart as SVG text in one pass from top to bottom. A table of panels supplies what
 * differs between the measures: name, colour, how to read a level's figure and how to label the
 * scale. One loop draws them all, scaling each panel to its own highest figure. Columns are placed
 * by a level's index in the list, so they line up across the panels and with the numbers below.
 */
#include "tools/levels/difficulty_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

namespace Tools {
namespace {

// All sizes are in SVG user units; the viewBox below equals the width and height, so one unit is
// one pixel at natural size.
constexpr double kLeft = 96;  // room for the panels' names
constexpr double kRight = 16;
constexpr double kTop = 36;
constexpr double kPanelHeight = 96;
constexpr double kPanelGap = 28;
constexpr double kBottom = 36;
constexpr double kColumnWidth = 8;

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string s(text);
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s;
}

// Makes text fit for SVG content. It works character by character into a new string, so the '&' of
// an entity just written is not escaped again.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// An empty value differs from 0: it draws no ordinary bar, while 0 still gets a thin one.
struct Panel {
    std::string name;
    std::string colour;
    // The figure of one level, already on the panel's scale; nothing where it was not measured.
    std::function<std::optional<double>(const LevelReport&)> value;
    // How the top of the scale is labelled.
    std::function<std::string(double)> label;
};

}  // namespace

std::string DifficultyChartSvg(const std::vector<LevelReport>& levels, const std::string& title) {
    // Order matters: the first entry is the topmost panel and the one that carries the marks.
    const std::vector<Panel> panels{
        {"fewest swipes", "#3a7bd5",
         [](const LevelReport& r) -> std::optional<double> {
             if (!r.Passes()) return std::nullopt;
             return static_cast<double>(r.solution.swipes.size());
         },
         [](double top) { return Number(top); }},
        {"dead ends %", "#d5573a",
         [](const LevelReport& r) -> std::optional<double> {
             // Zero positions would mean dividing by zero. Otherwise 25 dead ends in 200 positions
             // give 12.5.
             if (!r.difficulty || r.difficulty->positions == 0) return std::nullopt;
             return 100.0 * static_cast<double>(r.difficulty->deadEnds) / static_cast<double>(r.difficulty->positions);
         },
         [](double top) { return Number(top) + "%"; }},
        {"solutions (log)", "#2a9d68",
         [](const LevelReport& r) -> std::optional<double> {
             if (!r.difficulty) return std::nullopt;
             // Raising the count to at least 1 keeps log10 away from 0. One solution gives 0 and
             // 1000 give 3; the label turns the top of the scale back into a count with a power of
             // ten.
             return std::log10(static_cast<double>(std::max<uint64_t>(r.difficulty->solutions, 1)));
         },
         [](double top) { return Number(std::round(std::pow(10, top))); }},
        {"branching", "#8a5cc2",
         [](const LevelReport& r) -> std::optional<double> {
             if (!r.difficulty) return std::nullopt;
             return r.difficulty->branching;
         },
         [](double top) { return Number(top); }},
    };

    // An empty list still gets the width of one column, so the plot never collapses to nothing.
    const double plotWidth = std::max(1.0, static_cast<double>(levels.size())) * kColumnWidth;
    const double width = kLeft + plotWidth + kRight;
    // There is one gap fewer than there are panels: four panels give 36 + 4 * 96 + 3 * 28 + 36 =
    // 540.
    const double height = kTop + panels.size() * kPanelHeight + (panels.size() - 1) * kPanelGap + kBottom;
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      Number(width) + "\" height=\"" + Number(height) + "\" viewBox=\"0 0 " + Number(width) + " " +
                      Number(height) + "\" font-family=\"sans-serif\" font-size=\"11\">\n";
    // SVG paints in document order, so the background has to come before everything else.
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    svg += "<text x=\"" + Number(kLeft) + "\" y=\"22\" font-size=\"14\" font-weight=\"bold\">" + Escape(title) +
           "</text>\n";

    for (size_t p = 0; p < panels.size(); ++p) {
        const Panel& panel = panels[p];
        // Panels start 124 units apart: the first spans 36 to 132, the second 160 to 256.
        const double top = kTop + static_cast<double>(p) * (kPanelHeight + kPanelGap);
        const double bottom = top + kPanelHeight;
        double highest = 0;
        // Levels without a figure count as 0 here, so they never raise the scale.
        for (const auto& level : levels) highest = std::max(highest, panel.value(level).value_or(0));
        // When no figure is above 0 the scale becomes 1, which keeps the division for the bar
        // height defined.
        const double scale = highest > 0 ? highest : 1;

        svg += "<g class=\"panel\">\n";
        svg += "<text x=\"8\" y=\"" + Number(top + kPanelHeight / 2) + "\" fill=\"" + panel.colour + "\">" +
               Escape(panel.name) + "</text>\n";
        svg += "<text x=\"" + Number(kLeft - 4) + "\" y=\"" + Number(top + 9) +
               "\" text-anchor=\"end\" fill=\"#777\">" + Escape(panel.label(scale)) + "</text>\n";
        svg += "<line x1=\"" + Number(kLeft) + "\" y1=\"" + Number(bottom) + "\" x2=\"" + Number(kLeft + plotWidth) +
               "\" y2=\"" + Number(bottom) + "\" stroke=\"#bbb\"/>\n";
        svg += "<line x1=\"" + Number(kLeft) + "\" y1=\"" + Number(top) + "\" x2=\"" + Number(kLeft + plotWidth) +
               "\" y2=\"" + Number(top) + "\" stroke=\"#eee\"/>\n";
        for (size_t k = 0; k < levels.size(); ++k) {
            const double x = kLeft + static_cast<double>(k) * kColumnWidth;
            const auto value = panel.value(levels[k]);
            // The swipes panel carries each level's mark; a level without its figures is a red
            // column there, so a broken level cannot hide in the picture.
            const bool marks = p == 0;
            // The other panels leave a gap here; only the first one draws the full-height red
            // column.
            if (!value) {
                if (marks) {
                    svg += "<rect class=\"mark unsolved\" x=\"" + Number(x + 1) + "\" y=\"" + Number(top) +
                           "\" width=\"" + Number(kColumnWidth - 2) + "\" height=\"" + Number(kPanelHeight) +
                           "\" fill=\"#e03131\"><title>level " + std::to_string(levels[k].level) +
                           ": not proven solvable</title></rect>\n";
                }
                continue;
            }
            // SVG's y grows downwards, so a bar starts at bottom - barHeight to stand on the
            // baseline. With a highest figure of 12, a 6 is 48 units tall; the minimum of 1 keeps
            // a zero visible.
            const double barHeight = std::max(1.0, *value / scale * kPanelHeight);
            svg += std::string("<rect") + (marks ? " class=\"mark\"" : "") + " x=\"" + Number(x + 1) + "\" y=\"" +
                   Number(bottom - barHeight) + "\" width=\"" + Number(kColumnWidth - 2) + "\" height=\"" +
                   Number(barHeight) + "\" fill=\"" + panel.colour + "\"><title>level " +
                   std::to_string(levels[k].level) + ": " + Number(*value) + "</title></rect>\n";
        }
        svg += "</g>\n";
    }

    // Level numbers along the bottom, every tenth.
    const double axis = height - kBottom + 16;
    for (size_t k = 0; k < levels.size(); ++k) {
        const int32_t level = levels[k].level;
        // Level 1 is labelled too, so the axis shows where it begins.
        if (level != 1 && level % 10 != 0) continue;
        // Half a column is added to centre the number under its bar: index 9 gives 96 + 9.5 * 8 =
        // 172.
        svg += "<text x=\"" + Number(kLeft + (static_cast<double>(k) + 0.5) * kColumnWidth) + "\" y=\"" + Number(axis) +
               "\" text-anchor=\"middle\" fill=\"#555\">" + std::to_string(level) + "</text>\n";
    }
    svg += "<text x=\"" + Number(kLeft + plotWidth / 2) + "\" y=\"" + Number(height - 4) +
           "\" text-anchor=\"middle\" fill=\"#555\">level</text>\n";
    svg += "</svg>\n";
    return svg;
}

}  // namespace Tools
