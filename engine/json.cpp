/*
 * Builds JSON values and writes them out as compact text. Arrays keep their elements in one vector
 * and objects their members in another, and the kind decides which field DumpTo reads. Dump starts
 * an empty string and DumpTo appends to it recursively, so nested values share one buffer. Keys
 * and texts both pass through AppendQuoted.
 */
#include "engine/json.h"

#include <cmath>

#include "engine/number_text.h"
#include "engine/utf8.h"

namespace Engine {

Json Json::MakeArray() {
    Json array;
    array.kind = JsonKind::Array;
    return array;
}

Json Json::MakeObject() {
    Json object;
    object.kind = JsonKind::Object;
    return object;
}

Json Json::ObjectOf(std::initializer_list<Member> members) {
    Json object = MakeObject();
    object.members.assign(members.begin(), members.end());
    return object;
}

// A linear search in member order; values that are not objects hold no members, so they give null
// too.
const Json* Json::Find(std::string_view key) const {
    for (const Member& member : members) {
        if (member.first == key) return &member.second;
    }
    return nullptr;
}

// Replacing a value leaves the member at its old place, so the written order stays stable.
// Returning *this lets calls be chained.
Json& Json::Set(std::string key, Json value) {
    for (Member& member : members) {
        if (member.first == key) {
            member.second = std::move(value);
            return *this;
        }
    }
    members.emplace_back(std::move(key), std::move(value));
    return *this;
}

Json& Json::Push(Json value) {
    items.push_back(std::move(value));
    return *this;
}

void AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        const size_t length = Utf8::SequenceLength(text.substr(i));
        // A bad byte is replaced alone and the scan resumes at the very next byte, so valid text
        // after it survives.
        if (length == 0) {
            out += "\xef\xbf\xbd";
            ++i;
            continue;
        }
        if (length > 1) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        ++i;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xf];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void Json::DumpTo(std::string& out) const {
    switch (kind) {
    case JsonKind::Null: out += "null"; break;
    case JsonKind::Boolean: out += boolean ? "true" : "false"; break;
    case JsonKind::Integer: out += std::to_string(integer); break;
    // JSON has no form for NaN or infinity, so these are written as null and read back as Null,
    // not Float.
    case JsonKind::Float: out += std::isfinite(number) ? NumberText::JsonText(number) : "null"; break;
    case JsonKind::String: AppendQuoted(out, text); break;
    case JsonKind::Array:
        out += '[';
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0) out += ',';
            items[i].DumpTo(out);
        }
        out += ']';
        break;
    case JsonKind::Object:
        out += '{';
        for (size_t i = 0; i < members.size(); ++i) {
            if (i > 0) out += ',';
            AppendQuoted(out, members[i].first);
            out += ':';
            members[i].second.DumpTo(out);
        }
        out += '}';
        break;
    }
}

std::string Json::Dump() const {
    std::string out;
    DumpTo(out);
    return out;
}

}  // namespace Engine
