/*
 * Walks citizens along the town's middle line, pays for each one that gets to the end, and stands
 * the owned landmarks beside the way. SendOut gives a kept or new model a path of its own; Update
 * moves each walker along it and, at the last point, gives the model back through PutWalker before
 * Arrive pays. Paths and landmark slots are worked out from the plots' present positions, but a
 * walker already out keeps the path it set off with. Walkers and landmarks are held by object id
 * and looked up at each use, so a model destroyed elsewhere is noticed.
 */
#include "world/Promenade.h"

#include <algorithm>
#include <cmath>

#include "core/Placement.h"
#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "core/SessionState.h"
#include "core/Wallet.h"
#include "engine/Engine.h"
#include "engine/Lookup.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "services/Services.h"
#include "world/Block.h"
#include "world/Board.h"
#include "world/Landmark.h"

namespace {

/// World scale of a walking critter: the size it has standing on its plot.
constexpr float kWalkerScale = Board::plotScale * placement::kAnimalScale;
/// Height of the promenade's paving.
constexpr float kWalkHeight = 0.3f;
/// Half the side of a plot's paved lot (world units).
constexpr float kLotHalf = 0.65f * Board::plotScale;

}  // namespace

// A negative maxPaths counts as zero, so it cannot eat into the landmarks' extra citizens.
int Promenade::Capacity() { return std::max(0, PlayerState::maxPaths) + Landmarks::ExtraCitizens(); }

// The factors multiply only the mantissa and the exponent passes through: a ProfitSec of 5 with
// Units 2 and a pay factor of 1 gives mantissa 10, exponent 2.
BigValue Promenade::RewardOf(int level) {
    const ConfigTables::Row* row = PlayerState::BuildRow(level);
    const BigValue profit(ConfigTables::RowDouble(row, "ProfitSec", 0), ConfigTables::RowInt(row, "Units", 0));
    return BigValue(profit.Mantissa() * kRewardSeconds * Landmarks::PayFactor(), profit.Exponent());
}

// Slots come in pairs, left then right. With rows at z 10 and 0 and five landmarks, the gap at z 5
// takes two, the near end two, and the far end's pair is cut to one.
std::vector<eng::Vec3> Promenade::LandmarkSlots(int count) const {
    std::vector<eng::Vec3> slots;
    if (count <= 0) return slots;
    const float mid = Board::x0;
    std::vector<float> rows;  // z of each row of plots, far to near
    if (auto* grid = board())
        for (int i = 0; i < static_cast<int>(grid->Blocks.size()); ++i)
            if (Block* b = grid->BlockAt(i)) {
                const float z = b->gameObject()->WorldPosition().z;
                // Plots less than one unit apart in z share a row, and the first one met sets the
                // row's z.
                if (std::none_of(rows.begin(), rows.end(), [z](float r) { return std::fabs(r - z) < 1.0f; })) rows.push_back(z);
            }
    // The gap loop, and front() and back() as the far and near ends, rely on this order.
    std::sort(rows.begin(), rows.end(), std::greater<float>());
    // Without plots one row stands in, so that front() and back() below have an element to return.
    if (rows.empty()) rows.push_back(Board::z0);
    auto pair = [&](float z) {
        slots.push_back({mid - kLandmarkSide, 0, z});
        slots.push_back({mid + kLandmarkSide, 0, z});
    };
    for (size_t r = 1; r < rows.size(); ++r) pair((rows[r - 1] + rows[r]) * 0.5f);
    const float nearEnd = rows.back() - kLotHalf - kLandmarkEnd, farEnd = rows.front() + kLotHalf + kLandmarkEnd;
    // Parity picks the end and k / 2 the distance: k 0 and 1 are the first near and far pairs, k 2
    // and 3 stand 4.5 units further out.
    for (int k = 0; static_cast<int>(slots.size()) < count; ++k) {
        const float step = kLandmarkEndStep * static_cast<float>(k / 2);
        pair(k % 2 == 0 ? nearEnd - step : farEnd + step);
    }
    slots.resize(static_cast<size_t>(count));
    return slots;
}

std::vector<int> Promenade::LandmarksShown() const {
    std::vector<int> ids;
    auto& scene = eng::Engine::Get().scene();
    for (const Placed& p : landmarks_)
        if (scene.FindById(p.object)) ids.push_back(p.id);
    return ids;
}

// Called every frame, so it does its work only when the saved text of owned landmarks or the
// number of plots differs from the last placing.
void Promenade::PlaceLandmarks() {
    auto* grid = board();
    const std::string owned = SaveStore::GetString(Landmarks::kSavedKey);
    const size_t plots = grid ? grid->Blocks.size() : 0;
    if (owned == landmarksPlacedFor_ && plots == plotsPlacedFor_) return;
    // Recorded before the work, so a model that cannot be made is tried again after the next
    // change rather than every frame.
    landmarksPlacedFor_ = owned;
    plotsPlacedFor_ = plots;
    std::vector<int> ids = Landmarks::Owned();
    std::sort(ids.begin(), ids.end());  // each keeps its place whatever the order bought
    auto& engine = eng::Engine::Get();
    auto& scene = engine.scene();
    // Models of landmarks no longer owned (a restored save) go.
    for (auto it = landmarks_.begin(); it != landmarks_.end();) {
        // An entry whose object has vanished is dropped too, and the loop further down makes it
        // anew if it is still owned.
        eng::GameObject* obj = scene.FindById(it->object);
        if (obj && std::find(ids.begin(), ids.end(), it->id) != ids.end()) {
            ++it;
            continue;
        }
        if (obj) eng::Destroy(obj);
        it = landmarks_.erase(it);
    }
    const std::vector<eng::Vec3> slots = LandmarkSlots(static_cast<int>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i) {
        const int id = ids[i];
        auto it = std::find_if(landmarks_.begin(), landmarks_.end(), [id](const Placed& p) { return p.id == id; });
        eng::GameObject* obj = it != landmarks_.end() ? scene.FindById(it->object) : nullptr;
        if (!obj) {
            const std::string resource = placement::LandmarkResource(id);
            if (!engine.HasResource(resource)) continue;  // a scene without the town's models
            obj = engine.Instantiate(resource);
            if (!obj) continue;
            obj->SetName("Landmark" + std::to_string(id));
            landmarks_.push_back({id, obj->Id()});
        }
        // Done for models already standing as well, because a newly owned lower id or a new row
        // shifts the slots.
        obj->SetWorldPosition(slots[i]);  // its front (-z) toward the viewer
    }
}

std::vector<eng::Vec3> Promenade::Path() const {
    std::vector<eng::Vec3> path;
    PathInto(path);
    return path;
}

// Gives the start, four points for each plot on the middle line, then the end: two such plots make
// ten points. There are at least two points even without a grid, so callers may use front() and a
// walker may begin with point 1 as its target.
void Promenade::PathInto(std::vector<eng::Vec3>& path) const {
    auto* grid = board();
    const float mid = Board::x0;
    float zNear = Board::z0, zFar = Board::z0;
    std::vector<float>& onPromenade = onPromenade_;  // z of the plots standing on the middle line
    onPromenade.clear();
    if (grid) {
        for (int i = 0; i < static_cast<int>(grid->Blocks.size()); ++i) {
            Block* b = grid->BlockAt(i);
            if (!b) continue;
            const eng::Vec3 p = b->gameObject()->WorldPosition();
            zNear = std::min(zNear, p.z);
            zFar = std::max(zFar, p.z);
            // A plot blocks the road when its middle is less than one unit from the middle line.
            if (std::fabs(p.x - mid) < 1.0f) onPromenade.push_back(p.z);
        }
    }
    // From the far edge of the last row to the near edge of the first, toward the viewer.
    const float start = zFar + placement::kPlotHalf * Board::plotScale;
    const float end = zNear - placement::kPlotHalf * Board::plotScale;
    // Far to near is the direction of the walk, so the detours follow one another without turning
    // back.
    std::sort(onPromenade.begin(), onPromenade.end(), std::greater<float>());
    path.clear();
    path.push_back({mid, kWalkHeight, start});
    // Passes 1.45 units (a quarter of kDetour) outside the lot's edge, on the +x side for every
    // plot.
    const float side = mid + kLotHalf + kDetour * 0.25f;
    for (float z : onPromenade) {
        path.push_back({mid, kWalkHeight, std::min(start, z + kLotHalf + 2)});
        path.push_back({side, kWalkHeight, z + kLotHalf});
        path.push_back({side, kWalkHeight, z - kLotHalf});
        path.push_back({mid, kWalkHeight, std::max(end, z - kLotHalf - 2)});
    }
    path.push_back({mid, kWalkHeight, end});
}

void Promenade::Start() {
    // PutWalker holds kept_ to this size, so the list does not reallocate later.
    kept_.reserve(kKeptWalkers);
    sparePaths_.reserve(kKeptWalkers);
    PlaceStartZone();
    PlaceLandmarks();
}

// Looks the zone up by tag, or makes it, only when no live one is remembered; the move to the
// path's first point happens on every call.
void Promenade::PlaceStartZone() {
    std::vector<eng::Vec3>& path = startPath_;
    PathInto(path);
    if (!startZone_ || startZone_->IsDestroyed()) {
        {
            // The inner scope ends before the zone is created, so findOrMake covers this lookup
            // alone.
            eng::ProbeLookups findOrMake;  // a scene without a start zone gets one here
            startZone_ = eng::Engine::Get().scene().FindWithTag("Start");
        }
        if (!startZone_) {
            startZone_ = eng::Engine::Get().scene().CreateObject("RoadStart");
            startZone_->tag = "Start";
            startZone_->AddComponent<eng::BoxCollider>()->size = {6, 4, 6};
        }
    }
    startZone_->SetWorldPosition(path.front());
}

// Room is checked before a model is taken, so a refusal leaves the kept ones untouched. When no
// model can be had, it returns before any walker or sound exists.
bool Promenade::SendOut(int level) {
    if (OnRoad() >= Capacity()) return false;
    eng::GameObject* obj = TakeWalker(level);
    if (!obj) return false;
    PlaceStartZone();  // the grid may have grown since
    Walker w;
    w.id = obj->Id();
    w.level = level;
    // Takes over a finished walker's vector for its storage; PathInto clears the old points.
    if (!sparePaths_.empty()) {
        w.path = std::move(sparePaths_.back());
        sparePaths_.pop_back();
    }
    PathInto(w.path);
    obj->transform.localScale = {kWalkerScale, kWalkerScale, kWalkerScale};
    obj->SetWorldPosition(w.path.front());
    walkers_.push_back(std::move(w));
    Services::sound().Play(SoundEffect::OnRoad);
    Announce();
    return true;
}

eng::GameObject* Promenade::TakeWalker(int level) {
    auto& scene = eng::Engine::Get().scene();
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        if (it->level != level) continue;
        eng::GameObject* obj = scene.FindById(it->id);
        // The entry goes before the check, since a model on the road must not also be listed as
        // kept. If its object is gone, the search ends and a new model is made.
        kept_.erase(it);
        if (!obj) break;
        obj->SetActive(true);
        return obj;
    }
    eng::GameObject* obj = eng::Engine::Get().Instantiate(placement::AnimalResource(level));
    if (obj) obj->SetName("Citizen");
    return obj;
}

// Moves the path out of `w`, so the caller has to erase the walker afterwards. A null `obj` means
// the model has vanished, and only the path is saved.
void Promenade::PutWalker(Walker& w, eng::GameObject* obj) {
    sparePaths_.push_back(std::move(w.path));
    if (!obj) return;
    const int level = w.level;
    // With a capacity of 3 and three hidden models of this level, a fourth is destroyed instead of
    // kept.
    if (std::count_if(kept_.begin(), kept_.end(), [level](const Kept& k) { return k.level == level; }) >= Capacity()) {
        eng::Destroy(obj);
        return;
    }
    // New entries go to the back, so the front one has been hidden longest.
    if (kept_.size() >= kKeptWalkers) {
        if (eng::GameObject* oldest = eng::Engine::Get().scene().FindById(kept_.front().id)) eng::Destroy(oldest);
        kept_.erase(kept_.begin());
    }
    obj->SetActive(false);
    kept_.push_back({w.level, w.id});
}

// Reward and income multiplier are read on arrival, so a boost that began during the walk counts.
// The wallet is credited before the board's listeners are told.
void Promenade::Arrive(int level, eng::Vec3 where) {
    ++arrived;
    const BigValue base = RewardOf(level);
    const BigValue amount(base.Mantissa() * PlayerState::IncomeMultiplier(), base.Exponent());
    Wallet::UpdateCoin(Wallet::Sign::Add, amount);
    Services::sound().Play(SoundEffect::OnRoadReward);
    if (auto* grid = board()) grid->paid.Invoke(amount, where);
}

void Promenade::Update() {
    auto& scene = eng::Engine::Get().scene();
    const float step = kSpeed * static_cast<float>(eng::Time::deltaTime());
    // The index moves on only when a walker stays; after an erase the next one already sits at
    // `i`.
    for (size_t i = 0; i < walkers_.size();) {
        Walker& w = walkers_[i];
        eng::GameObject* obj = scene.FindById(w.id);
        if (!obj) {
            PutWalker(w, nullptr);
            walkers_.erase(walkers_.begin() + static_cast<long>(i));
            continue;
        }
        // A walker stands at the scene's root: its position is its transform's, read without
        // building its matrix every frame.
        eng::Vec3 p = obj->parent() ? obj->WorldPosition() : obj->transform.localPosition;
        // Distance left at a waypoint is spent on the next stretch, so corners cost no speed: with
        // 0.8 to go and a point 0.5 away, the walker passes it and covers 0.3 beyond.
        float left = step;
        while (left > 0 && w.next < w.path.size()) {
            const eng::Vec3 to = w.path[w.next];
            const float d = (to - p).Length();
            // Takes points at distance zero as well, which clamped detours can produce, so the
            // division below has a positive `d`.
            if (d <= left) {
                p = to;
                left -= d;
                ++w.next;
            } else {
                p = p + (to - p) * (left / d);
                left = 0;
            }
        }
        if (w.next < w.path.size()) {
            const eng::Vec3 dir = w.path[w.next] - p;
            // Faces the way it walks (the model faces +z before the turn).
            obj->transform.localEulerAngles = {0, std::atan2(dir.x, dir.z) * 57.2957795f, 0};
            obj->SetWorldPosition(p);
            ++i;
            continue;
        }
        // Copied because the erase ends the use of `w`. Arrive comes last, so listeners find the
        // walker already off the road.
        const int level = w.level;
        PutWalker(w, obj);
        walkers_.erase(walkers_.begin() + static_cast<long>(i));
        Arrive(level, p);
    }
    // Placed before Announce; this is also where a landmark bought during play gets noticed.
    PlaceLandmarks();
    Announce();
}

// The shown values start at -1, which no count equals, so the first call gets through; later ones
// pass only on a change.
void Promenade::Announce() {
    const int count = OnRoad(), capacity = Capacity();
    if (count == shownCount_ && capacity == shownCapacity_) return;
    shownCount_ = count;
    shownCapacity_ = capacity;
    if (auto* grid = board()) grid->roadChanged.Invoke(count, capacity);
}
