#pragma once
// Where players stop, read from collected play data: for each level, the players who started it,
// finished it and stopped there (it is the last level they started and they did not finish it),
// the median swipes of a finish against the level's par, the hints per player who started it,
// and the median time a player spent on it (all attempts), in seconds.
//
// The files may hold the OpenTelemetry logs a collector received (request bodies, one whole
// document or one per line, as a collector's file exporter writes them) or the game's local
// record (analytics.jsonl: one line per report). A player is the install id of the request's
// resource; a local record, which names none, is one player, together with the older file
// (analytics.1.jsonl) it moved to when it was full. Records sent twice (the same
// log.record.uid) count once, and replays of finished levels count for nothing here.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tools {

struct LevelFunnel {
    int32_t level = 0;
    size_t started = 0;
    size_t finished = 0;
    size_t stopped = 0;
    std::optional<double> medianSwipes;  // of the finishes reported with their swipes
    std::optional<int32_t> par;
    double hintsPerPlayer = 0;
    std::optional<double> medianSeconds;
};

struct PlayFunnel {
    size_t players = 0;
    size_t records = 0;
    std::vector<LevelFunnel> levels;  // every level a player started, in order
};

// Nothing, with the reason in `error` (the file and the line), when a file cannot be read or a
// line is not JSON; a JSON line that is no play data is skipped.
std::optional<PlayFunnel> ReadPlayFunnel(const std::vector<std::string>& paths, std::string& error);

// A table, one row per level.
std::string FunnelTable(const PlayFunnel& funnel);

// A complete SVG document: per level a column of the players who started it, the part that
// finished it, and those who stopped there in red.
std::string FunnelChartSvg(const PlayFunnel& funnel, const std::string& title);

}  // namespace Tools
