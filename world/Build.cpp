#include "world/Build.h"

#include <algorithm>
#include <cmath>

#include "core/BlockSaveFile.h"
#include "core/ConfigTables.h"
#include "core/Placement.h"
#include "core/PlayerState.h"
#include "core/SessionState.h"
#include "core/Wallet.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "world/Block.h"
#include "world/Board.h"
#include "world/BuildFeedback.h"
#include "world/TrashPos.h"
#include "world/Promenade.h"
#include "engine/Mesh.h"
#include "core/Statistics.h"
#include "services/Services.h"

namespace {

/// The record level of what `obj` stands for: a plot's record or a building's record.
bool RecordLevelOf(eng::GameObject* obj, int& level) {
    if (auto* b = obj->GetComponent<Build>(); b && b->info) {
        level = b->info->BuildLv;
        return true;
    }
    if (auto* p = obj->GetComponent<Block>(); p && p->info) {
        level = p->info->BuildLv;
        return true;
    }
    return false;
}

void Vacate(BlockRecord& r) {
    r.BuildLv = 0;
    r.BuildId = "0";
    r.BuildState = 0;
}

/// How far above its spot on the ground a held building shows, so the player sees it lift
/// while it stays under the pointer (world units of height).
constexpr float kShownLift = 2.5f;

/// The point on the camera's line of sight through `p` at world height `height`. Points on
/// one line of sight share one screen point, so a building moved along it stays under the pointer.
eng::Vec3 AlongSight(eng::Vec3 p, eng::Vec3 forward, float height) {
    if (std::fabs(forward.y) < 1e-4f) {
        p.y = height;
        return p;
    }
    return p + forward * ((height - p.y) / forward.y);
}

/// World height of a building standing at rest on its plot.
float RestHeight(const Build& b) {
    if (eng::GameObject* plot = b.Plot()) return plot->LocalToWorld().TransformPoint(b.restPosition).y;
    return b.gameObject()->WorldPosition().y;
}

/// Gives a building model its Build component (level from the model's name when it has none).
Build* DressBuilding(eng::GameObject* obj, int level) {
    if (obj->tag == "Untagged") obj->tag = "Build";
    Build* b = obj->GetComponent<Build>();
    if (!b) {
        b = obj->AddComponent<Build>();
        b->level = level;
    }
    return b;
}

}  // namespace

Build* Build::Instantiate(eng::GameObject* plot, int level) {
    eng::GameObject* obj = eng::Engine::Get().Instantiate(placement::BuildingResource(level), plot);
    if (!obj) return nullptr;
    obj->transform.localPosition = slotPosition;
    return DressBuilding(obj, level);
}

// [SECTION] Set-up

void Build::Start() {
    InitBuildingData();
    if (auto* body = gameObject()->GetComponent<eng::Rigidbody>()) body->Sleep();
    restPosition = transform().localPosition;
    CreateRoleOnCycle();
    Dress();
    setUp_ = true;
}

void Build::LoadRow() {
    if (!buildInfo) buildInfo = PlayerState::BuildRow(level);
}

void Build::InitBuildingData() {
    LoadRow();
    exp = ConfigTables::RowInt(buildInfo, "MergeExp", 100);
    if (!isInit) FlashPlot();
}

void Build::Dress() {
    eng::GameObject* self = gameObject();
    // The overlap box is the building itself: the model's own box when it has one (presses take
    // the building whose model is under the pointer, and a dragged building meets only what it
    // is really over, never its neighbours); else a box as large as the largest model.
    auto* box = self->GetComponent<eng::BoxCollider>();
    if (!box) {
        box = self->AddComponent<eng::BoxCollider>();
        box->size = kDefaultBox;
        box->center = kDefaultBoxCenter;
    }
    boxCenter_ = box->center;
    boxSize_ = box->size;
    if (!self->GetComponent<eng::Rigidbody>()) self->AddComponent<eng::Rigidbody>()->Sleep();
    if (eng::GameObject* image = self->FindDeep("image")) image->transform.localPosition = placement::kImagePosition;
    const std::string name = placement::AnimalResource(level);
    animal_ = eng::Engine::Get().Instantiate(name, self);
    if (!animal_) {
        eng::Log::Info("no animal:" + name);
        return;
    }
    animal_->transform.localPosition = placement::kAnimalPosition;
    animal_->transform.localScale = {placement::kAnimalScale, placement::kAnimalScale, placement::kAnimalScale};
    animal_->transform.localEulerAngles = placement::kAnimalRotation;
}

eng::GameObject* Build::Plot() const { return gameObject()->parent(); }

eng::Animator* Build::AnimalAnimator() const {
    if (animal_ && !animal_->IsDestroyed())
        if (auto* a = animal_->GetComponentInChildren<eng::Animator>(true)) return a;
    return gameObject()->GetComponentInChildren<eng::Animator>(true);
}

void Build::SetAnimation(int n) {
    if (auto* a = AnimalAnimator()) a->SetInteger("animation", n);
}

// [SECTION] Highlight

void Build::LightSameLevel() {
    auto* grid = board();
    if (!grid) return;
    for (int i = 0; i < static_cast<int>(grid->Blocks.size()); ++i) {
        Block* b = grid->BlockAt(i);
        if (!b || b->gameObject() == Plot() || !b->info) continue;
        if (b->info->BuildLv == level) b->Light();
    }
}

void Build::DimAll() {
    auto* grid = board();
    if (!grid) return;
    for (int i = 0; i < static_cast<int>(grid->Blocks.size()); ++i)
        if (Block* b = grid->BlockAt(i); b && b->IsLit()) b->Dim();
}

// [SECTION] Press, drag and release

void Build::OnMouseDown() { StartCoroutine(PressSteps()); }
void Build::OnMouseUp() { StartCoroutine(ReleaseSteps()); }

eng::Coroutine Build::PressSteps() {
    merge_feedback::Settle(gameObject());  // picked while it springs: it is lifted at rest
    if (auto* grid = board()) grid->buildingPicked.Invoke();
    // Pressed again before the last release settled (a fast double tap): it settles now, so
    // this press starts from the building at rest.
    if (releasePending_) SettleAfterRelease();
    ++presses_;
    isOnMove_ = true;
    canSwap = true;
    pressedWhileOpen_ = SessionState::isUILayer;
    if (pressedWhileOpen_) co_return;
    LightSameLevel();
    if (auto* body = gameObject()->GetComponent<eng::Rigidbody>()) body->WakeUp();
    eng::Camera* cam = eng::Camera::main();
    auto& input = eng::Engine::Get().input();
    const eng::Vec3 world = gameObject()->WorldPosition();
    if (auto* box = gameObject()->GetComponent<eng::BoxCollider>()) {
        boxCenter_ = box->center;
        boxSize_ = box->size;
        const auto bounds = box->WorldBounds();
        const float paving = Plot() ? Plot()->WorldPosition().y - 1.0f : bounds.first.y;
        boxLow_ = std::min(bounds.first.y, paving) - 1.0f;
        boxHigh_ = bounds.second.y;
    }
    SetOverlay(true);
    overTrash_ = false;
    if (cam) {
        screenDepth_ = cam->WorldToScreenPoint(world).z;
        const eng::Vec2 p = input.position();
        grabOffset_ = world - cam->ScreenToWorldPoint({p.x, p.y, screenDepth_});
    }
    for (;;) {
        co_await eng::NextFixedStep();
        if (!input.isDown()) break;
        if (!cam) continue;
        // The grabbed point follows the pointer on the building's depth plane. The building
        // stands over the ground spot that point covers and is held up at the drag height on
        // the same line of sight, a little above the spot, so it shows lifted under the pointer.
        const eng::Vec2 p = input.position();
        const eng::Vec3 held = cam->ScreenToWorldPoint({p.x, p.y, screenDepth_}) + grabOffset_;
        eng::Vec3 shown = AlongSight(held, cam->forward(), RestHeight(*this));
        shown.y += kShownLift;
        gameObject()->SetWorldPosition(AlongSight(shown, cam->forward(), kDragHeightBase + liftHeight));
        KeepBoxOnGround();
        const bool over = OverTrash(p);
        if (over != overTrash_) {
            overTrash_ = over;
            if (auto* grid = board()) grid->trashHovered.Invoke(over);
        }
    }
}

bool Build::OverTrash(eng::Vec2 pointer) const {
    eng::GameObject* zone = eng::Engine::Get().scene().FindWithTag("Trash");
    if (!zone) return false;
    // Over the Sell button on screen; without a button, the box over the trash zone's.
    if (auto* pos = zone->GetComponent<TrashPos>(); pos && pos->HasButton()) return pos->Covers(pointer);
    auto* mine = gameObject()->GetComponent<eng::BoxCollider>();
    auto* theirs = zone->GetComponent<eng::BoxCollider>();
    return mine && theirs && theirs->IsActiveAndEnabled() && eng::Physics::BoundsOverlap(mine->WorldBounds(), theirs->WorldBounds());
}

void Build::SetOverlay(bool on) {
    auto visit = [on](auto& self, eng::GameObject* o) -> void {
        if (auto* r = o->GetComponent<eng::MeshRenderer>()) r->overlay = on;
        for (eng::GameObject* c : o->children()) self(self, c);
    };
    visit(visit, gameObject());
}

eng::Coroutine Build::ReleaseSteps() {
    if (auto* grid = board()) grid->buildingPicked.Invoke();
    const int press = presses_;
    const bool open = pressedWhileOpen_ || SessionState::isUILayer;
    const bool sell = !open && overTrash_ && isOnMove_;
    if (overTrash_) {
        overTrash_ = false;
        if (auto* grid = board()) grid->trashHovered.Invoke(false);
    }
    if (sell) {
        // Let go over the Sell button: sold, nothing paid for the tap.
        DimAll();
        SellBuilding();
        co_return;
    }
    SetOverlay(false);
    if (!open) {
        DimAll();
        // Lowered along the line of sight, so it comes down where the pointer let go of it.
        eng::Vec3 w = gameObject()->WorldPosition();
        if (eng::Camera* cam = eng::Camera::main()) w = AlongSight(w, cam->forward(), w.y - liftHeight);
        else w.y -= liftHeight;
        gameObject()->SetWorldPosition(w);
        Payout();
        Services::sound().PlayAnimal(level);
    }
    releasePending_ = true;
    co_await eng::NextFrame();
    // Pressed again meanwhile: that press settled this release and holds the building now.
    if (presses_ != press) co_return;
    SettleAfterRelease();
}

void Build::SettleAfterRelease() {
    releasePending_ = false;
    transform().localPosition = restPosition;
    RestoreBox();
    if (auto* body = gameObject()->GetComponent<eng::Rigidbody>()) body->Sleep();
    isOnMove_ = false;
    pressedWhileOpen_ = false;
}

void Build::KeepBoxOnGround() {
    auto* box = gameObject()->GetComponent<eng::BoxCollider>();
    if (!box) return;
    const float scaleY = gameObject()->LossyScale().y;
    if (scaleY == 0) return;
    const eng::Vec3 world = gameObject()->WorldPosition();
    box->center = boxCenter_;
    box->size = boxSize_;
    // The box stands on the ground spot the held building covers, not under the lifted model.
    if (eng::Camera* cam = eng::Camera::main()) {
        eng::Vec3 spot = AlongSight(world, cam->forward(), RestHeight(*this) + kShownLift);
        spot.y -= kShownLift;
        const eng::Vec3 local = gameObject()->LocalToWorld().Inverse().TransformPoint(spot);
        box->center.x += local.x;
        box->center.z += local.z;
    }
    box->center.y = ((boxLow_ + boxHigh_) * 0.5f - world.y) / scaleY;
    box->size.y = (boxHigh_ - boxLow_) / scaleY;
}

void Build::RestoreBox() {
    if (auto* box = gameObject()->GetComponent<eng::BoxCollider>()) {
        box->center = boxCenter_;
        box->size = boxSize_;
    }
}

// [SECTION] Overlap rules

void Build::OnTriggerEnter(eng::GameObject* other) {
    if (!other || other->IsDestroyed() || gameObject()->IsDestroyed()) return;
    Build* otherBuild = other->GetComponent<Build>();
    if (gameObject()->tag == "Build" && (other->tag == "Build" || other->tag == "Object") && otherBuild &&
        otherBuild->level == level) {
        MergeWith(otherBuild);
        return;
    }
    if (other->tag == "Start") {
        CreateRoleOnCycle();
        return;
    }
    if (other->tag == "Trash") return;  // a building is sold when let go over the Sell button
    if (other->tag == "Block" || other->tag == "Build") {
        int otherLv = 0;
        if (info && RecordLevelOf(other, otherLv) && otherLv != info->BuildLv) MoveOrSwap(other);
    }
}

// [SECTION] Merge

void Build::MergeWith(Build* target) { StartCoroutine(MergeSteps(target)); }

eng::Coroutine Build::MergeSteps(Build* target) {
    auto* body = gameObject()->GetComponent<eng::Rigidbody>();
    if (!target || !body || body->IsSleeping() || level >= maxLevel || !isOnMove_) co_return;
    eng::GameObject* targetPlot = target->Plot();
    if (!targetPlot || !target->info || !info) co_return;
    const int newLevel = level + 1;
    if (!eng::Engine::Get().HasResource(placement::BuildingResource(newLevel))) {
        eng::Log::Error("obj is null lev:" + std::to_string(newLevel));
        co_return;
    }
    auto* grid = board();

    // The target settles on its plot and stops reporting overlaps.
    target->transform().localPosition = slotPosition;
    if (auto* box = target->gameObject()->GetComponent<eng::BoxCollider>()) box->SetEnabled(false);

    // A level never made before opens the unlock window.
    const bool isNewLevel = PlayerState::maxBuildLv < newLevel;
    if (isNewLevel) {
        PlayerState::SetMaxBuildLv(newLevel);
        if (grid) grid->newBuildingLevel.Invoke(PlayerState::maxBuildLv);
        Services::sound().Play(SoundEffect::Unlock);
    } else {
        Services::sound().Play(SoundEffect::Merge);
    }

    // The experience effect on the target's plot.
    if (grid && grid->expEffect) {
        grid->expEffect->SetParent(targetPlot);
        grid->expEffect->transform.localPosition = {0, 0, 0};
        grid->expEffect->transform.localScale = {0.15f, 0.15f, 0.15f};
        grid->ShowExpEffect();
    }
    // The merge counts for the daily task and the merge box.
    if (grid) grid->mergeCounted.Invoke();
    Statistics::Add(Statistics::Counter::Merges);

    // The new building on the target's plot.
    Build* made = Instantiate(targetPlot, newLevel);

    // Both incomes leave incomeSecond.
    target->WithdrawProfit();
    WithdrawProfit();

    // This building's plot is now empty.
    Vacate(*info);
    BlockSaveFile::Save(*info);

    // The target plot's record now holds the new level, not yet counted.
    std::shared_ptr<BlockRecord> targetInfo = target->info;
    targetInfo->BuildLv = newLevel;
    targetInfo->BuildId = "1";
    targetInfo->BuildState = 0;
    if (made) {
        made->info = targetInfo;
        made->JumpAnimation();
    }
    merge_feedback::Play(made ? made->gameObject() : nullptr, targetPlot, isNewLevel);
    if (Block* plotBlock = targetPlot->GetComponent<Block>()) plotBlock->info = targetInfo;
    BlockSaveFile::Save(*targetInfo);

    // Both merged buildings go.
    eng::Destroy(target->gameObject());
    eng::Destroy(gameObject());
    isOnMove_ = false;

    // The plots' highlights go out and the merge is announced (experience, level-up).
    PlayerState::SetMaxBuildLv(PlayerState::maxBuildLv);
    DimAll();
    if (grid) grid->merged.Invoke(exp, isNewLevel);
    co_await eng::WaitSeconds(0);
}

void Build::JumpAnimation() { StartCoroutine(JumpSteps()); }

eng::Coroutine Build::JumpSteps() {
    co_await eng::NextFixedStep();
    co_await eng::NextFixedStep();
    SetAnimation(3);
    eng::Animator* a = AnimalAnimator();
    float length = a ? a->GetClipLength("Jump") : 0.0f;
    if (length <= 0) length = 0.45f;
    co_await eng::WaitSeconds(length);
    SetAnimation(0);
}

void Build::FlashPlot() {
    eng::GameObject* plot = Plot();
    eng::GameObject* flash = plot ? plot->GetChild(1) : nullptr;
    if (!flash) return;
    SetShown(flash, true);
    StartCoroutine(FlashSteps(flash));
}

eng::Coroutine Build::FlashSteps(eng::GameObject* flash) {
    const eng::ObjectId id = flash->Id();
    co_await eng::WaitSeconds(0.7);
    if (eng::GameObject* f = eng::Engine::Get().scene().FindById(id)) SetShown(f, false);
}

// [SECTION] Move and sell

void Build::MoveOrSwap(eng::GameObject* other) {
    if (!other || other->tag != "Block" || !info) return;
    Block* plot = other->GetComponent<Block>();
    if (!plot || !plot->IsEmpty() || !plot->info) return;
    // The income stays counted (or not) with the building: its BuildState moves with it.
    plot->info->BuildLv = info->BuildLv;
    plot->info->BuildId = info->BuildId;
    plot->info->BuildState = info->BuildState;
    Vacate(*info);
    BlockSaveFile::Save(*info);
    BlockSaveFile::Save(*plot->info);
    info = plot->info;
    gameObject()->SetParent(other);
    transform().localPosition = slotPosition;
    transform().localScale = {1, 1, 1};
    restPosition = slotPosition;
    Services::sound().Play(SoundEffect::LocationSwitch);
    Wallet::RecountIncome();
}

void Build::SellBuilding() {
    LoadRow();
    const double price = ConfigTables::RowDouble(buildInfo, "Price", 0);
    const int unit = ConfigTables::RowInt(buildInfo, "PriceUnit", 0);
    // "PriceUnit" is the price's exponent in steps of 1000, as in every shop price.
    Wallet::UpdateCoin(Wallet::Sign::Add, BigValue(price, unit));
    WithdrawProfit();
    if (info) {
        Vacate(*info);
        BlockSaveFile::Save(*info);
    }
    isOnMove_ = false;
    Statistics::Add(Statistics::Counter::Sold);
    eng::Destroy(gameObject());
    if (auto* grid = board()) grid->sold.Invoke(BigValue(price, unit));
}

// [SECTION] Production

float Build::SpeedNow() {
    return PlayerState::speedBuffNum * (SessionState::isSpeedUp ? SessionState::kSpeedUpFactor : 1.0f);
}

void Build::CreateRoleOnCycle(int, bool) {
    if (!info) return;
    const int was = info->BuildState;
    info->BuildState = 1;
    BlockSaveFile::Save(*info);
    LoadRow();
    circleTime = ConfigTables::RowFloat(buildInfo, "CircleTime", 5.8f);
    profitSec = BigValue(ConfigTables::RowDouble(buildInfo, "ProfitSec", 0), ConfigTables::RowInt(buildInfo, "Units", 0));
    value = BigValue(profitSec.Mantissa() * circleTime, profitSec.Exponent());
    if (was == 0) Wallet::RecountIncome();
}

void Build::WithdrawProfit() {
    if (!info || info->BuildState != 1) return;
    // No longer counted first: the income is recounted from the plots.
    info->BuildState = 0;
    Wallet::RecountIncome();
}

void Build::Update() {
    if (!setUp_) return;
    const float dt = static_cast<float>(eng::Time::deltaTime());
    const float cycle = circleTime / SpeedNow();
    cycleTimer += dt;
    if (cycleTimer >= cycle) Payout();
    if (isPaying) {
        payTimer += dt;
        if (payTimer > kMaxPayTime || payTimer > cycle) {
            isPaying = false;
            payTimer = 0;
            SetAnimation(0);
        }
    }
}

void Build::Payout() {
    if (isPaying) return;
    isPaying = true;
    cycleTimer = 0;
    SetAnimation(2);
    Services::sound().Play(SoundEffect::OnRoadReward);
    const BigValue amount(value.Mantissa() * PlayerState::IncomeMultiplier(), value.Exponent());
    Wallet::UpdateCoin(Wallet::Sign::Add, amount);
    if (auto* grid = board()) grid->paid.Invoke(amount, gameObject()->WorldPosition());
    // A payout sends the building's critter out for a walk down the promenade when there is room.
    if (auto* grid = board(); grid && grid->promenade) grid->promenade->SendOut(level);
}
