/*
 * Folds play data into figures per player and level, adds those up per level, and renders the
 * result as a text table or an SVG chart. ReadPlayFunnel hands each parsed JSON document to a
 * single PlayDataReader, which flattens both input forms into one list of PlayReport. The reports
 * are grouped by player before any level is totalled, because starts, finishes and stops count
 * players, not attempts. FunnelTable and FunnelChartSvg only read the finished PlayFunnel, so
 * neither depends on the other having run.
 */
#include "tools/levels/play_funnel.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/analytics_file.h"

namespace Tools {
namespace {

using Json = nlohmann::json;

// One report, whichever form it came in: its name and its parameters as plain JSON values.
struct PlayReport {
    // The install id, or a file path when the data names none. Reports with the same string here
    // are counted as one player.
    std::string player;
    std::string name;
    // Must stay a JSON object, even an empty one: the later lookups use value(), which throws on
    // null.
    Json fields = Json::object();
};

// Unwraps an OpenTelemetry value, so that {"intValue": "42"} becomes the number 42. Other kinds,
// such as arrays, and integer text that does not parse become null, which the type checks on
// level, hints, seconds, par and swipes pass over.
Json PlainAnyValue(const Json& any) {
    if (any.contains("stringValue")) return any["stringValue"];
    if (any.contains("boolValue")) return any["boolValue"];
    if (any.contains("doubleValue")) return any["doubleValue"];
    if (any.contains("intValue")) {
        const Json& v = any["intValue"];
        // The OTLP JSON encoding writes 64-bit integers as strings, so a plain number and its text
        // are both accepted.
        if (v.is_number_integer()) return v;
        const std::string text = v.is_string() ? v.get<std::string>() : "";
        int64_t n = 0;
        if (std::from_chars(text.data(), text.data() + text.size(), n).ec == std::errc()) return n;
    }
    return nullptr;
}

// Returns an object even when the list is absent, so callers can look up fields without checking.
// If a key is repeated, its last value wins.
Json PlainAttributes(const Json& list) {
    Json fields = Json::object();
    if (!list.is_array()) return fields;
    for (const Json& kv : list) {
        if (kv.contains("key") && kv["key"].is_string() && kv.contains("value")) {
            fields[kv["key"].get<std::string>()] = PlainAnyValue(kv["value"]);
        }
    }
    return fields;
}

// A local record names no player: one file is one, and the older file a full record moved to
// (analytics.1.jsonl) is the same player as the analytics.jsonl beside it.
std::string LocalPlayer(const std::string& file) {
    std::filesystem::path path(file);
    // Only the file name changes. The directory stays in the player's name, so records kept in
    // different directories remain different players.
    if (path.filename() == Engine::AnalyticsFile::OlderFileName) path.replace_filename(Engine::AnalyticsFile::FileName);
    return path.string();
}

// Collects reports from all the files of one run. It has to be the same reader throughout, as the
// ids already seen must carry over from one file to the next.
class PlayDataReader {
public:
    // Tells the two forms apart by their top-level key. JSON with neither key, or that is not an
    // object, adds no report.
    void Document(const Json& json, const std::string& file) {
        if (json.contains("resourceLogs")) {
            Logs(json, file);
        } else if (json.contains("event") && json["event"].is_string()) {
            Local(json, file);
        }
    }

    std::vector<PlayReport> reports;

private:
    void Logs(const Json& request, const std::string& file) {
        for (const Json& resource : request["resourceLogs"]) {
            const Json attributes =
                PlainAttributes(resource.value("resource", Json::object()).value("attributes", Json()));
            const std::string player = attributes.value("edgefall.install.id", file);
            for (const Json& scope : resource.value("scopeLogs", Json::array())) {
                for (const Json& record : scope.value("logRecords", Json::array())) {
                    PlayReport report{player, record.value("eventName", ""),
                                      PlainAttributes(record.value("attributes", Json()))};
                    if (report.name.empty()) report.name = PlainAnyValue(record.value("body", Json::object())).dump();
                    const Json uid = report.fields.value("log.record.uid", Json());
                    // insert() returns false in its second member for an id already in the set,
                    // and the report is dropped. Records without a text id cannot be compared, so
                    // they are all kept.
                    if (uid.is_string() && !seen.insert(uid.get<std::string>()).second) continue;
                    reports.push_back(std::move(report));
                }
            }
        }
    }

    void Local(const Json& line, const std::string& file) {
        PlayReport report{LocalPlayer(file), line["event"].get<std::string>()};
        // update() overwrites, so a key present in both objects takes its value from "fields".
        for (const char* part : {"parameters", "fields"}) {
            if (line.contains(part) && line[part].is_object()) report.fields.update(line[part]);
        }
        reports.push_back(std::move(report));
    }

    std::set<std::string> seen;
};

// Accepts the level as a number or as text. Zero, negative and too large values give nothing,
// which leaves 0 free to mean "no level yet" when the funnel is built.
std::optional<int32_t> LevelOf(const Json& fields) {
    const Json level = fields.value("level", Json());
    int64_t n = 0;
    if (level.is_number_integer()) {
        n = level.get<int64_t>();
    } else if (level.is_string()) {
        const std::string text = level.get<std::string>();
        if (std::from_chars(text.data(), text.data() + text.size(), n).ec != std::errc()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (n < 1 || n > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(n);
}

// Takes a copy because it sorts. 3, 9, 4 gives 4; with an even count the middle two are averaged,
// so 3, 9, 4, 6 gives (4 + 6) / 2 = 5.
std::optional<double> MedianOf(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

std::string Decimals(double value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// What one player did on one level, summed over all their attempts there.
struct PlayerOnLevel {
    bool started = false;
    bool finished = false;
    int64_t hints = 0;
    double seconds = 0;
    // Separates "no time was reported" from a total of 0 seconds, so that untimed players do not
    // pull the median down.
    bool timed = false;
};

}  // namespace

std::optional<PlayFunnel> ReadPlayFunnel(const std::vector<std::string>& paths, std::string& error) {
    PlayDataReader reader;
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = "cannot read " + path;
            return std::nullopt;
        }
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        // One document (a request body as received), or one per line.
        if (const Json whole = Json::parse(text, nullptr, false); !whole.is_discarded()) {
            // A file holding a single line of JSON is also a whole document and ends here. Several
            // lines do not parse as one document and go on to the loop below.
            reader.Document(whole, path);
            continue;
        }
        std::istringstream lines(text);
        size_t number = 0;
        for (std::string line; std::getline(lines, line);) {
            // Counted before blank lines are skipped, so the number in an error matches the line
            // in the file.
            ++number;
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            const Json json = Json::parse(line, nullptr, false);
            if (json.is_discarded()) {
                error = path + ":" + std::to_string(number) + ": not JSON";
                return std::nullopt;
            }
            reader.Document(json, path);
        }
    }

    std::map<std::string, std::map<int32_t, PlayerOnLevel>> players;
    std::map<int32_t, std::vector<double>> finishSwipes;
    std::map<int32_t, int32_t> pars;
    for (const PlayReport& report : reader.reports) {
        const std::optional<int32_t> level = LevelOf(report.fields);
        if (!level) continue;
        if (report.name == "start_level") {
            players[report.player][*level].started = true;
        } else if (report.name == "complete_level") {
            PlayerOnLevel& played = players[report.player][*level];
            // A finish implies a start, even if the start was never reported. This keeps finished
            // from exceeding started on a level.
            played.started = played.finished = true;
        } else if (report.name == "level_result" && !report.fields.value("replay", false)) {
            PlayerOnLevel& played = players[report.player][*level];
            played.started = true;
            // Hints and seconds add up over failed and finished attempts alike.
            if (report.fields.value("hints", Json()).is_number()) played.hints += report.fields["hints"].get<int64_t>();
            if (report.fields.value("seconds", Json()).is_number()) {
                played.seconds += report.fields["seconds"].get<double>();
                played.timed = true;
            }
            if (report.fields.value("par", Json()).is_number_integer())
                pars[*level] = report.fields["par"].get<int32_t>();
            // Only finishing attempts count here, and each one separately: a player with two such
            // results adds two values to the median.
            if (report.fields.value("result", "") == "finished" && report.fields.value("swipes", Json()).is_number()) {
                finishSwipes[*level].push_back(report.fields["swipes"].get<double>());
            }
        }
    }

    PlayFunnel funnel;
    funnel.players = players.size();
    funnel.records = reader.reports.size();
    std::map<int32_t, LevelFunnel> levels;
    std::map<int32_t, std::vector<double>> seconds;
    for (const auto& [player, played] : players) {
        int32_t last = 0;
        for (const auto& [level, p] : played) {
            if (!p.started) continue;
            // The highest level number started, whatever order the reports came in.
            last = std::max(last, level);
            LevelFunnel& row = levels[level];
            row.level = level;
            ++row.started;
            if (p.finished) ++row.finished;
            row.hintsPerPlayer += static_cast<double>(p.hints);
            if (p.timed) seconds[level].push_back(p.seconds);
        }
        // A player who started levels 1 to 5 and finished only 1 to 4 stopped at 5. One who left 3
        // unfinished but finished 5 as their highest stopped nowhere.
        if (last > 0 && !played.at(last).finished) ++levels[last].stopped;
    }
    for (auto& [level, row] : levels) {
        // Until here the field holds the sum of hints. A row is created only when a player is
        // counted in it, so started is at least 1.
        row.hintsPerPlayer /= static_cast<double>(row.started);
        // The lookup adds an empty list for a level without such values, and MedianOf then returns
        // nothing.
        row.medianSwipes = MedianOf(finishSwipes[level]);
        row.medianSeconds = MedianOf(seconds[level]);
        if (const auto par = pars.find(level); par != pars.end()) row.par = par->second;
        funnel.levels.push_back(row);
    }
    return funnel;
}

std::string FunnelTable(const PlayFunnel& funnel) {
    std::string text =
        std::to_string(funnel.players) + " player(s), " + std::to_string(funnel.records) + " record(s)\n";
    text += "level  started  finished  stopped  swipes/par  hints/player  median s\n";
    for (const LevelFunnel& row : funnel.levels) {
        char line[160];
        const std::string swipes = (row.medianSwipes ? Decimals(*row.medianSwipes, 1) : "-") + "/" +
                                   (row.par ? std::to_string(*row.par) : "-");
        // The temporary strings behind c_str() live until the call returns, so they must be made
        // within this statement.
        std::snprintf(line, sizeof line, "%5d  %7zu  %8zu  %7zu  %10s  %12s  %8s\n", row.level, row.started,
                      row.finished, row.stopped, swipes.c_str(), Decimals(row.hintsPerPlayer, 2).c_str(),
                      row.medianSeconds ? Decimals(*row.medianSeconds, 1).c_str() : "-");
        text += line;
    }
    return text;
}

std::string FunnelChartSvg(const PlayFunnel& funnel, const std::string& title) {
    constexpr double kLeft = 56, kTop = 40, kHeight = 240, kBottom = 40, kColumn = 24, kGap = 6, kRight = 16;
    const double width = kLeft + static_cast<double>(funnel.levels.size()) * (kColumn + kGap) + kRight;
    // Starts at 1 so that the scale below never divides by zero when there are no levels.
    size_t most = 1;
    for (const LevelFunnel& row : funnel.levels) most = std::max(most, row.started);
    // SVG's y grows downward, so more players means a smaller y. With most = 10, 0 players is at
    // 280, 5 at 160 and 10 at 40.
    const auto y = [&](size_t players) { return kTop + kHeight * (1.0 - static_cast<double>(players) / most); };
    std::string escaped;
    for (char c : title) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else
            escaped += c;
    }
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Decimals(width, 0) + "\" height=\"" +
                      Decimals(kTop + kHeight + kBottom, 0) + "\" font-family=\"sans-serif\" font-size=\"11\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<text x=\"8\" y=\"20\" font-size=\"14\">" + escaped + "</text>\n";
    svg += "<text x=\"8\" y=\"" + Decimals(kTop + 8, 0) + "\">" + std::to_string(most) + "</text>\n";
    svg += "<text x=\"8\" y=\"" + Decimals(kTop + kHeight, 0) + "\">0</text>\n";
    double x = kLeft;
    for (const LevelFunnel& row : funnel.levels) {
        // Draws the span between two player counts in the current column. It captures x by
        // reference and takes its top edge from the larger count, to keep the height from going
        // negative.
        const auto bar = [&](size_t from, size_t to, const char* colour, const char* kind) {
            svg += "<rect class=\"" + std::string(kind) + "\" x=\"" + Decimals(x, 1) + "\" y=\"" + Decimals(y(to), 1) +
                   "\" width=\"" + Decimals(kColumn, 0) + "\" height=\"" + Decimals(y(from) - y(to), 1) + "\" fill=\"" +
                   colour + "\"/>\n";
        };
        bar(0, row.started, "#c8d3e0", "started");
        // Painted after the light bar and over it, so the light part left visible is the players
        // who did not finish.
        bar(0, row.finished, "#3b6ea5", "finished");
        // Sits on top of the finished part. Those who stopped are among the started but
        // unfinished, so it stays within the light bar: with 10 started, 6 finished and 3 stopped
        // it spans 6 to 9.
        if (row.stopped > 0) bar(row.finished, row.finished + row.stopped, "#d0453a", "stopped");
        svg += "<text x=\"" + Decimals(x + kColumn / 2, 1) + "\" y=\"" + Decimals(kTop + kHeight + 16, 0) +
               "\" text-anchor=\"middle\">" + std::to_string(row.level) + "</text>\n";
        x += kColumn + kGap;
    }
    svg += "<text x=\"" + Decimals(kLeft, 0) + "\" y=\"" + Decimals(kTop + kHeight + 34, 0) +
           "\">players per level: started (light), finished (blue), stopped there (red)</text>\n</svg>\n";
    return svg;
}

}  // namespace Tools
