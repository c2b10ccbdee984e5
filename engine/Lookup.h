#pragma once
// Misses of the name lookups. Game code binds widgets and objects by name (Find, FindDeep,
// FindWithTag, Instantiate, a layout's table); a name that matches nothing only gives a null
// there, which the game logs or tolerates. A test installs a hook to hear of every such miss,
// with the name, what was searched and the asking line, and fails on any: a typo in a name is
// then a failing test, not a log line. Without a hook nothing is recorded.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class GameObject;

/// The line that asked for a name. As a defaulted last parameter (`AskedAt where = {}`) it holds
/// the caller's file and line; a helper that looks up for its callers takes one and passes it on.
/// (The compiler's builtins rather than std::source_location: the browser build's library has none.)
struct AskedAt {
    constexpr AskedAt(const char* f = __builtin_FILE(), unsigned l = __builtin_LINE()) : file(f), line(l) {}
    const char* file;
    unsigned line;
};

/// One name that matched nothing.
struct LookupMiss {
    std::string name;             // the name, path or tag asked for
    std::string searched;         // what was searched ("scene", an object's path, "resources", ...)
    AskedAt where;                // the line that asked
};

/// Hears every unexpected miss from now on (an empty function: none, the default).
void SetLookupMissHook(std::function<void(const LookupMiss&)> hook);
/// True while a hook listens and no ProbeLookups is open (callers build messages only then).
bool LookupMissWatched();
/// Tells the hook of a miss of `name` in `searched`, asked at `where` (nothing without a hook).
void ReportLookupMiss(std::string_view name, std::string_view searched, AskedAt where);
/// The same, naming the object searched by its path.
void ReportLookupMiss(std::string_view name, const GameObject& searched, AskedAt where);

/// While one is alive, misses are answers, not faults: code that asks whether something is
/// there yet ("is the dialog already open?", "does the scene already hold this part?") opens
/// one around its lookup so that the hook hears only of names that were meant to bind.
class ProbeLookups {
public:
    ProbeLookups();
    ~ProbeLookups();
    ProbeLookups(const ProbeLookups&) = delete;
    ProbeLookups& operator=(const ProbeLookups&) = delete;
};

}  // namespace eng
