/*
 * Holds the one miss hook and the count of open probes that together decide whether a miss is
 * passed on.
 */
#include "engine/Lookup.h"

namespace eng {
namespace {

std::function<void(const LookupMiss&)>& Hook() {
    static std::function<void(const LookupMiss&)> hook;
    return hook;
}
// A count rather than a flag, so nested probes stay silent until the outermost closes.
int gProbeDepth = 0;

}  // namespace

void SetLookupMissHook(std::function<void(const LookupMiss&)> hook) { Hook() = std::move(hook); }

bool LookupMissWatched() { return Hook() && gProbeDepth == 0; }

void ReportLookupMiss(std::string_view name, std::string_view searched, AskedAt where) {
    if (!LookupMissWatched()) return;
    Hook()(LookupMiss{std::string(name), std::string(searched), where});
}

ProbeLookups::ProbeLookups() { ++gProbeDepth; }
ProbeLookups::~ProbeLookups() { --gProbeDepth; }

}  // namespace eng
