// The page has no environment variables, and the game reads none. Defining getenv here keeps the
// C library's environment out of the download: its start-up copy of the variables the glue makes
// up for a page (user, home, language) and that glue. The standard library's file-system and
// locale code name getenv on paths the game never takes, which alone linked it.
#include <cstdlib>

extern "C" char* getenv(const char*) { return nullptr; }
