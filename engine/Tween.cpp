/*
 * Runs timed animations from a list of records, each holding up to two closures: one takes the
 * start value, the other writes the value for an eased progress. The Do methods build the closures
 * and pass them to Add, which returns a handle of manager and id. Update advances the elapsed
 * time, takes the start value once the delay has passed and writes values until the loops are used
 * up; Finish then writes the end value and calls the completion callback. Callbacks may start or
 * end tweens, so ended records are only marked, and freed when busy_ is back at 0.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutCubic: { float u = 1 - t; return 1 - u * u * u; }
        case Ease::InCubic: return t * t * t;
        case Ease::InOutCubic: {
            // The halves meet at 0.5: for t = 0.5, u is 1 and the result is 1 - 1/2.
            if (t < 0.5f) return 4 * t * t * t;
            float u = -2 * t + 2;
            return 1 - u * u * u / 2;
        }
        case Ease::OutBack: {
            // These constants make the curve peak at about 1.1 near t = 0.58 before it settles at
            // 1.
            constexpr float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

namespace {

// Exact at both ends, so that a finished tween leaves precisely its target value.
float LerpExact(float a, float b, float e) { return e == 1.0f ? b : e == 0.0f ? a : a + (b - a) * e; }
Vec3 LerpExact(Vec3 a, Vec3 b, float e) {
    return {LerpExact(a.x, b.x, e), LerpExact(a.y, b.y, e), LerpExact(a.z, b.z, e)};
}

// UTF-8 text cut into typing steps: one code point each; a markup tag "<...>" travels with
// the character after it, so no half tag is ever shown.
std::vector<size_t> TypingCuts(const std::string& s) {
    // Example: "a<b>é" is 6 bytes long and gives the cuts 1 and 6, as the tag joins the two-byte
    // letter after it. A '<' without a closing '>' counts as an ordinary character.
    std::vector<size_t> cuts;  // byte length after each step
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            size_t close = s.find('>', i);
            if (close != std::string::npos) {
                i = close + 1;
                // A tag at the very end has no character to travel with, so it gets a step of its
                // own: "a</b>" gives 1 and 5.
                if (i >= s.size()) cuts.push_back(i);
                continue;
            }
        }
        // Steps over the lead byte, then over the continuation bytes (top bits 10), so that a cut
        // never falls inside a code point.
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        cuts.push_back(i);
    }
    return cuts;
}

}  // namespace

struct TweenManager::Data {
    TweenId id = 0;
    // A plain pointer that TargetAlive() follows, so the scene must outlive the tween's updates.
    Scene* scene = nullptr;
    ObjectId target = 0;
    bool hasTarget = false;
    // elapsed includes the delay; Update subtracts it to get the playing time.
    double duration = 0, delay = 0, elapsed = 0;
    Ease ease = Ease::Linear;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::function<void()> begin;         // takes the start value, once the delay has passed
    std::function<void(float)> apply;    // eased progress; exactly 0 or 1 at the ends
    std::function<void()> onComplete;
    bool started = false;
    bool done = false;

    // Looks the object up by id instead of following a stored pointer. The closures hold raw
    // object pointers, so this check has to come before they are called.
    bool TargetAlive() const { return !hasTarget || (scene && scene->FindById(target)); }
    void Start() {
        if (started) return;
        started = true;
        if (begin) begin();
    }
    // A yoyo with an even number of loops ends where it began.
    float EndProgress() const { return loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0 ? 0.0f : 1.0f; }
};

// [SECTION] Tween handle

bool Tween::IsActive() const { return manager_ && manager_->IsActive(id_); }

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto* t = manager_ ? manager_->Find(id_) : nullptr) t->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    // Refused once started: Update works from elapsed minus delay, so a later change would make
    // the progress jump.
    if (auto* t = manager_ ? manager_->Find(id_) : nullptr; t && !t->started) t->delay = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* t = manager_ ? manager_->Find(id_) : nullptr) t->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* t = manager_ ? manager_->Find(id_) : nullptr) {
        // Any negative count becomes -1 (endless), and 0 becomes 1.
        t->loops = count < 0 ? -1 : std::max(1, count);
        t->loopType = type;
    }
    return *this;
}

Tween& Tween::SetTarget(GameObject* obj) {
    if (auto* t = manager_ ? manager_->Find(id_) : nullptr) {
        // Null unties the tween, which then runs without regard to any object.
        t->hasTarget = obj != nullptr;
        t->scene = obj ? &obj->scene() : nullptr;
        t->target = obj ? obj->Id() : 0;
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (manager_) manager_->Kill(id_, complete);
}

// [SECTION] Manager

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

// Ended tweens are skipped even while their records are still in the list, so a handle goes dead
// as soon as its tween is marked done. Ids count up from 1, so the 0 of an empty handle matches
// nothing.
TweenManager::Data* TweenManager::Find(TweenId id) const {
    for (auto& t : tweens_)
        if (t->id == id && !t->done) return t.get();
    return nullptr;
}

Tween TweenManager::Add(GameObject* obj, double duration, Ease ease, std::function<void()> begin,
                        std::function<void(float)> apply, const char* what) {
    // Written as a negated test so that NaN is refused too.
    if (!(duration >= 0)) {
        Log::Warning(std::string(what) + ": the duration must be 0 or more (got " + std::to_string(duration) + ")");
        return {};
    }
    auto t = std::make_unique<Data>();
    t->id = nextId_++;
    t->duration = duration;
    t->ease = ease;
    t->begin = std::move(begin);
    t->apply = std::move(apply);
    if (obj) {
        t->hasTarget = true;
        t->scene = &obj->scene();
        t->target = obj->Id();
    }
    TweenId id = t->id;
    tweens_.push_back(std::move(t));
    return {this, id};
}

namespace {

// True means the caller must give up and return an empty handle.
bool Refuse(GameObject* obj, const char* what) {
    if (obj && !obj->IsDestroyed()) return false;
    Log::Warning(std::string(what) + ": no object to animate");
    return true;
}

}  // namespace

Tween TweenManager::DoMove(GameObject* obj, Vec3 target, double duration, Ease ease) {
    if (Refuse(obj, "DoMove")) return {};
    // Shared by both closures: the first fills it when the tween starts, the second reads it for
    // each value. The start is therefore where the object is after the delay, not where it was at
    // this call.
    auto from = std::make_shared<Vec3>();
    return Add(
        obj, duration, ease,
        [obj, from] {
            if (auto* rt = obj->GetComponent<RectTransform>()) rt->Sync();  // the rectangle's true place
            *from = obj->transform.localPosition;
        },
        [obj, from, target](float e) { obj->transform.localPosition = LerpExact(*from, target, e); }, "DoMove");
}

Tween TweenManager::DoScale(GameObject* obj, Vec3 target, double duration, Ease ease) {
    if (Refuse(obj, "DoScale")) return {};
    auto from = std::make_shared<Vec3>();
    return Add(
        obj, duration, ease, [obj, from] { *from = obj->transform.localScale; },
        [obj, from, target](float e) { obj->transform.localScale = LerpExact(*from, target, e); }, "DoScale");
}

Tween TweenManager::DoSquash(GameObject* obj, Vec3 pivot, float amount, double duration) {
    if (Refuse(obj, "DoSquash")) return {};
    // With at most 0.9, the height factor 1 + k below stays at 0.1 or more, which keeps the square
    // root and the division valid.
    const float a = std::clamp(amount, 0.0f, 0.9f);
    struct State {
        Vec3 baseScale{1, 1, 1};
        Vec3 offset{};  // what the squash has added to the position so far
    };
    auto st = std::make_shared<State>();
    return Add(
        obj, duration, Ease::Linear, [obj, st] { st->baseScale = obj->transform.localScale; },
        [obj, st, pivot, a](float e) {
            // Height change: down first, a spring up, then rest; exactly 0 at both ends.
            const float u = 1 - e;
            // Example with a = 0.5 at e = 1/6: the sine is 1 and u * u about 0.694, so k is about
            // -0.347 and the height 0.653 of normal.
            const float k = e >= 1 ? 0.0f : -a * std::sin(3.0f * 3.14159265f * e) * u * u;
            // Two sides of 1 / sqrt(1 + k) times the height 1 + k give 1, which keeps the volume.
            const float side = 1.0f / std::sqrt(1.0f + k);
            const Vec3 s{side, 1 + k, side};
            const Vec3 b = st->baseScale;
            obj->transform.localScale = {b.x * s.x, b.y * s.y, b.z * s.z};
            // The pivot stays where the unsquashed object has it.
            const Vec3 offset{b.x * pivot.x * (1 - s.x), b.y * pivot.y * (1 - s.y), b.z * pivot.z * (1 - s.z)};
            // Adds only the difference from the last offset, so movement by others in the meantime
            // is kept.
            obj->transform.localPosition += offset - st->offset;
            st->offset = offset;
        },
        "DoSquash");
}

Tween TweenManager::DoShake(GameObject* obj, Vec3 strength, double duration, int vibrato) {
    if (Refuse(obj, "DoShake")) return {};
    const float turns = static_cast<float>(std::max(1, vibrato));
    auto applied = std::make_shared<Vec3>();
    return Add(
        obj, duration, Ease::Linear, nullptr,
        [obj, applied, strength, turns](float e) {
            const float u = 1 - e;
            // With 3 turns and e = 1/12 the sine is at its first peak and u * u is about 0.84, so
            // the offset is 0.84 of the strength. The end is set to exactly zero, as the computed
            // sine may leave a remainder.
            const Vec3 offset = e >= 1 ? Vec3{} : strength * (std::sin(2.0f * 3.14159265f * turns * e) * u * u);
            obj->transform.localPosition += offset - *applied;
            *applied = offset;
        },
        "DoShake");
}

// Angles are not taken the short way round: 350 to 10 runs back through 180.
Tween TweenManager::DoRotate(GameObject* obj, Vec3 target, double duration, Ease ease) {
    if (Refuse(obj, "DoRotate")) return {};
    auto from = std::make_shared<Vec3>();
    return Add(
        obj, duration, ease, [obj, from] { *from = obj->transform.localEulerAngles; },
        [obj, from, target](float e) { obj->transform.localEulerAngles = LerpExact(*from, target, e); }, "DoRotate");
}

Tween TweenManager::DoFade(GameObject* obj, float target, double duration, Ease ease) {
    if (Refuse(obj, "DoFade")) return {};
    if (!obj->GetComponent<CanvasGroup>() && !obj->GetComponent<Graphic>()) {
        Log::Warning("DoFade: " + obj->PathName() + " has no CanvasGroup, Image or Text to fade");
        return {};
    }
    auto from = std::make_shared<float>(1.0f);
    // The CanvasGroup wins when the object has both, in the same order as the start value is read
    // below. Components are looked up for each value, so one removed midway is simply not written.
    auto set = [obj](float a) {
        if (auto* g = obj->GetComponent<CanvasGroup>())
            g->alpha = a;
        else if (auto* gr = obj->GetComponent<Graphic>())
            gr->color.a = a;
    };
    return Add(
        obj, duration, ease,
        [obj, from] {
            if (auto* g = obj->GetComponent<CanvasGroup>())
                *from = g->alpha;
            else if (auto* gr = obj->GetComponent<Graphic>())
                *from = gr->color.a;
        },
        [from, target, set](float e) { set(LerpExact(*from, target, e)); }, "DoFade");
}

Tween TweenManager::DoText(GameObject* obj, std::string text, double duration, Ease ease) {
    if (Refuse(obj, "DoText")) return {};
    if (!obj->GetComponent<Text>()) {
        Log::Warning("DoText: " + obj->PathName() + " has no Text");
        return {};
    }
    // The cuts must be taken before the next line moves the text away.
    auto cuts = std::make_shared<std::vector<size_t>>(TypingCuts(text));
    auto full = std::make_shared<std::string>(std::move(text));
    return Add(
        obj, duration, ease, nullptr,
        [obj, cuts, full](float e) {
            auto* label = obj->GetComponent<Text>();
            if (!label) return;
            // An empty text has no cuts and is dealt with here, before the indexing below.
            if (e >= 1.0f || cuts->empty()) {
                label->text = e >= 1.0f ? *full : std::string();
                label->fullText.clear();
                return;
            }
            if (label->fullText != *full) label->fullText = *full;  // the lines keep their final places
            // Example: 5 cuts at e = 0.5 give floor(2.5) = 2 steps, so the text ends at cuts[1].
            // Negative progress is raised to 0 before the unsigned conversion.
            auto steps = static_cast<size_t>(std::floor(std::max(0.0f, e) * static_cast<float>(cuts->size())));
            label->text = steps == 0 ? std::string() : full->substr(0, (*cuts)[steps - 1]);
        },
        "DoText");
}

Tween TweenManager::DoValue(float from, float to, double duration, std::function<void(float)> apply, Ease ease) {
    if (!apply) {
        Log::Warning("DoValue: no function to receive the value");
        return {};
    }
    // No object is tied to it, so it runs to its end unless killed, cleared or given one with
    // SetTarget.
    return Add(nullptr, duration, ease, nullptr, [from, to, apply](float e) { apply(LerpExact(from, to, e)); },
               "DoValue");
}

void TweenManager::Finish(Data& t, bool complete) {
    if (t.done) return;
    if (!complete || !t.TargetAlive()) {
        t.done = true;
        return;
    }
    // A tween completed during its delay has not taken its start value yet. Without this, a squash
    // would end at its default scale of 1 and an even yoyo would return to an unset start.
    t.Start();
    if (t.apply) t.apply(t.EndProgress());
    // Marked before the callback runs, so that a Kill of the same tween from there finds nothing
    // and the callback cannot run twice.
    t.done = true;
    auto callback = std::move(t.onComplete);  // `t` may be gone once the callback ran
    if (callback) callback();
}

bool TweenManager::Kill(TweenId id, bool complete) {
    Data* t = Find(id);
    if (!t) return false;
    // Keeps the record allocated while Finish uses it, even if the callback calls Kill, KillAll or
    // Clear.
    ++busy_;
    Finish(*t, complete);
    --busy_;
    Compact();
    return true;
}

int TweenManager::KillAll(GameObject* obj, bool complete) {
    if (!obj) return 0;
    // Ids are collected first because a callback may add tweens, which would invalidate an
    // iterator over the list. Each is looked up again below, as an earlier callback may have ended
    // it; those are not counted.
    std::vector<TweenId> ids;
    for (auto& t : tweens_)
        if (!t->done && t->hasTarget && t->scene == &obj->scene() && t->target == obj->Id()) ids.push_back(t->id);
    int n = 0;
    ++busy_;
    for (TweenId id : ids)
        if (Data* t = Find(id)) {
            Finish(*t, complete);
            ++n;
        }
    --busy_;
    Compact();
    return n;
}

bool TweenManager::IsActive(TweenId id) const { return Find(id) != nullptr; }

void TweenManager::Update(double dt) {
    ++busy_;
    size_t count = tweens_.size();  // tweens started meanwhile wait for the next Update
    for (size_t i = 0; i < count && i < tweens_.size(); ++i) {
        // Stays valid when a callback grows the list: the vector moves its owning pointers, not
        // the records.
        Data* t = tweens_[i].get();
        if (t->done) continue;
        if (!t->TargetAlive()) {
            t->done = true;  // its object died: end without a word
            continue;
        }
        t->elapsed += dt;
        double local = t->elapsed - t->delay;
        if (local < 0) continue;
        t->Start();
        // Example: a 2 s tween with a share of 0.5 plays in 1 s if it runs once, but still takes 2
        // s per loop if it repeats.
        const double duration = t->duration * (t->loops == 1 ? oneShotShare_ : 1.0);
        // A zero duration ends here, before the divisions below, even when the loops are endless.
        bool finished = duration <= 0;
        if (!finished) {
            // Example: 5 s into loops of 2 s gives loop 2 (the third) and a fraction of 0.5. With
            // 3 loops the tween finishes once 6 s are reached.
            double loop = std::floor(local / duration);
            if (t->loops >= 0 && loop >= t->loops) {
                finished = true;
            } else {
                auto frac = static_cast<float>(local / duration - loop);
                bool backward = t->loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0;
                // Backward loops mirror the time before easing, so they retrace the same curve: a
                // fraction of 0.25 is evaluated at 0.75.
                if (t->apply) t->apply(Evaluate(t->ease, backward ? 1 - frac : frac));
            }
        }
        if (finished) Finish(*t, true);
    }
    --busy_;
    Compact();
}

void TweenManager::Compact() {
    // Nested calls return here; the outermost Update, Kill or KillAll frees the records once its
    // own count is taken off.
    if (busy_ > 0) return;
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->done; }), tweens_.end());
}

void TweenManager::Clear() {
    // Marking is enough when called from a callback: the running Update skips done records and
    // frees them at its end.
    for (auto& t : tweens_) t->done = true;
    Compact();
}

// Counts by the done mark, as the list may still hold ended records during a callback.
size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->done; }));
}

}  // namespace eng
