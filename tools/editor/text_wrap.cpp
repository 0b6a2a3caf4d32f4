/*
 * Splits the text at its line breaks, then fills lines greedily with the words of each piece, all
 * into one list.
 */
#include "tools/editor/text_wrap.h"

#include <algorithm>

namespace Tools {
namespace {

void WrapLine(std::string_view line, size_t width, std::vector<std::string>& lines) {
    std::string current;
    size_t start = 0;
    // With <= an empty line still makes one pass and yields one empty line; after the last word
    // start is size + 1, which ends the loop.
    while (start <= line.size()) {
        const size_t space = std::min(line.find(' ', start), line.size());
        std::string_view word = line.substr(start, space - start);
        start = space + 1;
        if (!current.empty() && current.size() + 1 + word.size() > width) {
            lines.push_back(std::move(current));
            current.clear();
        }
        // At width 4 "abcdefghij" gives "abcd" and "efgh"; "ij" stays in current, where a
        // following word can join it.
        while (current.empty() && word.size() > width) {
            lines.emplace_back(word.substr(0, width));
            word.remove_prefix(width);
        }
        if (!current.empty()) current += ' ';
        current += word;
    }
    lines.push_back(std::move(current));
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, size_t width) {
    // At width 0 the cutting of a long word would never shorten it and would loop forever.
    width = std::max<size_t>(width, 1);
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        WrapLine(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), width,
                 lines);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace Tools
