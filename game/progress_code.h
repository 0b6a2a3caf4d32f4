#pragma once
// The player's progress as a short text code, to carry levels, stars and best results to another
// browser or device, or to keep them: "EF1-" then the saved level, best results and stars as
// compact JSON in URL-safe base64, then "-" and a check of eight hex digits over that text, so a
// code that was cut short or mistyped is told apart from one that was not.
//
// Taking a code in moves nothing back: each value goes in only where it is further than the one
// stored (a higher level or more stars, fewer swipes). A code that is malformed, cut short, from
// a newer version of the game or holding values no progress has, is refused with a message saying
// so, and nothing is changed.

#include <optional>
#include <string>

#include "engine/prefs_store.h"

namespace Game::ProgressCode {

std::string Of(const Engine::PrefsStore& store);
// Nothing when the code was taken in (the store is not saved here), else why it was refused.
std::optional<std::string> TakeIn(const std::string& code, Engine::PrefsStore& store);

}  // namespace Game::ProgressCode
