// The scenario script parser, and the runner over a target that only counts what it is asked.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "platform/headless/ScenarioScript.h"

namespace {

// Stands in for the game so that Run can go through its commands without an engine. The answers
// depend on the arguments, which lets scripts reach both accepted and refused commands: a plot
// number below 0 fails, for example.
class CountingTarget : public borough::ScenarioTarget {
public:
    long long frames = 0;
    void Boot() override {}
    void Stop(bool) override {}
    void Frame(double) override { ++frames; }
    void Pause(bool) override {}
    std::string DumpJson() override { return "{}"; }
    bool Show(const std::string&, bool, std::string&) override { return true; }
    bool Press(const std::string& path, std::string& error) override {
        // Only paths with a '/' are accepted; PressDirect follows the same rule.
        if (path.find('/') == std::string::npos) error = "no such button";
        return error.empty();
    }
    bool PressDirect(const std::string& path, std::string& error) override { return Press(path, error); }
    bool Tap(int plot, std::string&) override { return plot >= 0; }
    bool Drag(int from, int to, std::string&) override { return from >= 0 && to >= 0; }
    bool DragTrash(int from, std::string&) override { return from >= 0; }
    bool Ads(const std::string&, std::string&) override { return true; }
    void SetKey(const std::string&, const std::string&) override {}
    void Seed(unsigned) override {}
    bool Screenshot(const std::string&, std::string& error) override {
        // Screenshots are refused every time, so a script with one takes the runner's failure
        // path.
        error = "headless";
        return false;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    borough::ScenarioScript script;
    borough::ScenarioError error;
    if (!script.Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", error)) {
        if (error.message.rfind("fuzz.txt:", 0) != 0) __builtin_trap();  // every message names the line
        return 0;
    }
    // Scripts asking for many frames are sound but slow to run here: only short ones run.
    double asked = 0;
    // Adds up the cost before running, counting a waited second as 30 frames: "frames 1000" and
    // "wait 10" make 1300. The arguments are converted unchecked, which relies on Parse accepting
    // only numbers here; an exception from stod would end the fuzz run.
    for (const borough::ScenarioCommand& c : script.commands()) {
        if (c.name == "frames") asked += std::stod(c.args[0]);
        if (c.name == "wait") asked += std::stod(c.args[0]) * 30;
    }
    if (asked > 200000) return 0;
    CountingTarget target;
    std::ostringstream out;
    long long shifted = 0;
    // The outcome is ignored, since a script may fail properly; only a crash or trap counts. The
    // callback just sums the shifts it is given and moves no clock.
    script.Run(target, out, error, [&shifted](long long s) { shifted += s; });
    return 0;
}
