/*
 * Keeps the queue twice: `entries` in memory is what batches are read from, and the file mirrors
 * it for the next run. The public methods that touch the queue take the mutex and then use Append,
 * Rewrite and Fail, which rely on it being held and do not lock themselves. A record added at the
 * end costs one append, while records leaving at the front cost a rewrite of the whole file.
 * `bytes` follows each change to `entries`, counting a text plus its newline.
 */
#include "frontends/native/outbox_file.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/regular_file_append.h"

namespace Native {

OutboxFile::OutboxFile(std::filesystem::path f, size_t maxRecords, size_t maxBytes)
    : file(std::move(f)), maxRecords(maxRecords), maxBytes(maxBytes) {}

void OutboxFile::Fail(const std::string& why) {
    // Nothing sets `failed` back, so the first failure alone is logged, and Append and Rewrite
    // leave the disk alone from then on.
    if (failed) return;
    failed = true;
    Engine::Log::Warning("Play data cannot be queued in " + file.string() + " (" + why +
                         "); it waits in memory until the game closes.");
}

void OutboxFile::Load() {
    std::lock_guard lock(mutex);
    entries.clear();
    bytes = 0;
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return;
    // symlink_status does not follow links, so a link is refused here even when it points to a
    // regular file.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) {
        Fail("it is not a regular file");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    size_t unreadable = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        if (!nlohmann::json::accept(line)) {
            ++unreadable;
            continue;
        }
        bytes += line.size() + 1;
        entries.push_back({nextSequence++, std::move(line)});
    }
    // Stops at the latest with an empty queue, where both sums are 0. Unlike Push, this lets even
    // a lone record go when it is over maxBytes.
    while (entries.size() > maxRecords || bytes > maxBytes) {
        bytes -= entries.front().text.size() + 1;
        entries.pop_front();
    }
    if (unreadable > 0) {
        Engine::Log::Warning("Play data: " + std::to_string(unreadable) + " line(s) of " + file.string() +
                             " are no record and are dropped.");
        Rewrite();
    }
}

size_t OutboxFile::Push(const std::string& record) {
    std::lock_guard lock(mutex);
    entries.push_back({nextSequence++, record});
    bytes += record.size() + 1;
    size_t dropped = 0;
    // The record just pushed stays even if it alone is over maxBytes. With maxRecords 3 and three
    // waiting, a push makes four and drops one.
    while (entries.size() > 1 && (entries.size() > maxRecords || bytes > maxBytes)) {
        bytes -= entries.front().text.size() + 1;
        entries.pop_front();
        ++dropped;
    }
    if (dropped > 0) {
        Rewrite();
    } else {
        Append(record + '\n');
    }
    return dropped;
}

OutboxFile::Batch OutboxFile::Oldest(size_t most, size_t mostBytes) const {
    std::lock_guard lock(mutex);
    Batch batch;
    size_t size = 0;
    for (const Entry& entry : entries) {
        if (batch.records.size() >= most) break;
        // With mostBytes 100, records of 59 and 49 characters count 60 and 50; 110 is too much, so
        // the second waits.
        if (!batch.records.empty() && size + entry.text.size() + 1 > mostBytes) break;
        batch.records.push_back(entry.text);
        batch.last = entry.sequence;
        size += entry.text.size() + 1;
    }
    return batch;
}

void OutboxFile::Remove(const Batch& batch) {
    std::lock_guard lock(mutex);
    size_t removed = 0;
    // Goes by sequence, not by count: if a batch held 5 to 7 and Push has since dropped 5 and 6,
    // only 7 leaves. An empty batch has `last` 0, below the first sequence, and removes nothing.
    while (!entries.empty() && entries.front().sequence <= batch.last) {
        bytes -= entries.front().text.size() + 1;
        entries.pop_front();
        ++removed;
    }
    if (removed > 0) Rewrite();
}

void OutboxFile::Clear() {
    std::lock_guard lock(mutex);
    entries.clear();
    bytes = 0;
    std::error_code ec;
    if (!failed) std::filesystem::remove(file, ec);  // what is in its place is not ours
}

size_t OutboxFile::Size() const {
    std::lock_guard lock(mutex);
    return entries.size();
}

void OutboxFile::Append(const std::string& text) {
    if (failed) return;  // the queue lives in memory
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const Engine::AppendResult result = Engine::AppendToRegularFile(file, text);
    if (!result.error.empty()) Fail(result.error);
}

void OutboxFile::Rewrite() {
    if (failed) return;
    std::error_code ec;
    if (entries.empty()) {
        std::filesystem::remove(file, ec);
        return;
    }
    std::filesystem::path temporary = file;
    temporary += ".new";
    // The write below appends, so a leftover from an interrupted rewrite would otherwise end up in
    // front of the new queue.
    std::filesystem::remove(temporary, ec);
    std::string text;
    text.reserve(bytes);
    for (const Entry& entry : entries) text += entry.text + '\n';
    const Engine::AppendResult result = Engine::AppendToRegularFile(temporary, text);
    if (!result.error.empty()) {
        std::filesystem::remove(temporary, ec);
        Fail(result.error);
        return;
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) Fail(ec.message());
}

}  // namespace Native
