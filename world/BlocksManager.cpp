/*
 * Builds and runs the board of plots: it keeps them in grid order in Blocks, lays them out again
 * whenever one is added, and puts buildings and gift boxes on them. An occupant and its Block
 * share one BlockRecord, so a change made through either is seen by both. Records made here are
 * saved at once, while loaded ones are only copied into the plots. A purchase from the panel
 * passes the free-upgrade roll, then payment, purchase history and placement, and tells the rest
 * of the game through events.
 */
#include "world/BlocksManager.h"

#include <algorithm>
#include <cmath>

#include "core/BlockSaveFile.h"
#include "core/GameRandom.h"
#include "core/Localization.h"
#include "core/Placement.h"
#include "core/PlayerState.h"
#include "core/SessionState.h"
#include "core/StoredValue.h"
#include "core/Wallet.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Lookup.h"
#include "engine/ParticleEffect.h"
#include "engine/Physics.h"
#include "core/Statistics.h"
#include "world/Balloon.h"
#include "world/Block.h"
#include "world/Box.h"
#include "world/Promenade.h"
#include "world/Build.h"
#include "world/TrashPos.h"
#include "services/Services.h"

namespace {

constexpr const char* kPlotModel = placement::kPlot;

std::string BuildingModel(int level) { return placement::BuildingResource(level); }


/// Gives a plot object what the grid relies on: the Block component, the tag and an overlap box.
Block* DressPlot(eng::GameObject* plot) {
    // Fills in only what the model lacks, so a tag, box or Block that the model brings along is
    // kept.
    if (plot->tag == "Untagged") plot->tag = "Block";
    if (!plot->GetComponent<eng::BoxCollider>()) {
        auto* box = plot->AddComponent<eng::BoxCollider>();
        box->size = {1.0f, 0.5f, 1.0f};
    }
    Block* block = plot->GetComponent<Block>();
    if (!block) block = plot->AddComponent<Block>();
    return block;
}

}  // namespace

// [SECTION] The scene's grid

namespace {
// Returns a reference to the one shared slot, so that HandInBlocksManager can assign what
// blocksManager reads.
BlocksManager*& SceneGrid() {
    static BlocksManager* grid = nullptr;
    return grid;
}
}  // namespace

BlocksManager* blocksManager() { return SceneGrid(); }
void HandInBlocksManager(BlocksManager* grid) {
    SceneGrid() = grid;
    HandInBoard(grid);
}

// [SECTION] Life cycle

void BlocksManager::Awake() {
    if (!expEffect) {
        expEffect = eng::Engine::Get().scene().CreateObject("expEffect", gameObject());
        auto* fx = expEffect->AddComponent<eng::ParticleEffect>();
        fx->playOnAwake = true;
        fx->duration = 1.0f;
        fx->burst = 12;
        expEffect->SetActive(false);
    }
    // The callback captures this, so the listener's handle is kept for OnDestroy to remove it;
    // otherwise a recount could call into a destroyed grid.
    incomeListener_ = Wallet::incomeRecountDue.AddListener([this] { RecountIncome(); });
}

void BlocksManager::OnDestroy() {
    Wallet::incomeRecountDue.RemoveListener(incomeListener_);
    // Withdraws the shared pointer only while it still names this grid, so that a grid which has
    // already taken over stays registered.
    if (blocksManager() == this) HandInBlocksManager(nullptr);
}

// The rest of the world's scene objects are looked for once the whole scene exists.
void BlocksManager::Start() { EnsureSceneObjects(); }

void BlocksManager::EnsureSceneObjects() {
    // Each object is made only when it is absent, so another call does not add a second trash
    // zone, promenade or balloon.
    auto& engine = eng::Engine::Get();
    auto& scene = engine.scene();
    const bool hasTrash = [&] {
        eng::ProbeLookups findOrMake;  // a scene without a trash zone gets one here
        return scene.FindWithTag("Trash") != nullptr;
    }();
    if (!hasTrash) {
        // Uses the trash model when the resource exists and can be instantiated, and a plain
        // object otherwise; the tag, box and TrashPos are then supplied either way.
        eng::GameObject* trash = engine.HasResource(placement::kTrash) ? engine.Instantiate(placement::kTrash) : nullptr;
        if (!trash) trash = scene.CreateObject("TrashZone");
        trash->tag = "Trash";
        if (!trash->GetComponent<eng::BoxCollider>()) trash->AddComponent<eng::BoxCollider>()->size = {14, 40, 14};
        if (!trash->GetComponent<TrashPos>()) {
            auto* pos = trash->AddComponent<TrashPos>();
            pos->m_ui = hudTrash;
            pos->m_uiCamera = hudRoot;
        }
    }
    if (!promenade) promenade = scene.CreateObject("Promenade")->AddComponent<Promenade>();
    if (!balloon) {
        // The balloon's script stays on an object that is always active; the model flies under it.
        eng::GameObject* holder = scene.CreateObject("BalloonFlight");
        if (engine.HasResource(placement::kBalloon))
            if (eng::GameObject* model = engine.Instantiate(placement::kBalloon, holder)) model->SetName("m_show");
        // Added after the model, because Balloon's Awake searches its children for m_show and
        // makes an empty one when it finds none.
        balloon = holder->AddComponent<Balloon>();
        balloon->rewardPage = balloonRewardPage;
    }
}

// [SECTION] Layout

void BlocksManager::AddPlotToLayout(std::vector<eng::Vec3>& pos) {
    // Extends a layout of n plots to n + 1 and may move earlier plots too. In place, even indexes
    // stand left of x0 and odd ones right. Rows lie 2 * dz apart around z0: with two rows, row 0
    // is at z0 + dz and row 1 at z0 - dz. A full layout is left unchanged.
    const int n = static_cast<int>(pos.size());
    if (n >= kMaxBlocks) return;
    const int i = n;
    const int count = n + 1;
    auto place = [&](int k, int plots) {
        const int rows = std::min((plots + 1) / 2, kMaxRows);
        const int r = k / 2;
        const float x = (k % 2 == 0) ? x0 - dx : x0 + dx;
        const float z = z0 + dz * static_cast<float>(rows - 1 - 2 * r);
        return eng::Vec3{x, plotHeight, z};
    };
    // A new row: every plot moves to its place for the larger grid.
    if (i % 2 == 0 && i >= 2 && i <= 8)
        for (int k = 0; k < n; ++k) pos[static_cast<size_t>(k)] = place(k, count);
    if (i < 10) {
        pos.push_back(place(i, count));
    } else {
        // A third, middle column: the row's two plots move outwards.
        const int r = i - 10;
        // Plot 12, for example, gives r = 2: it takes the z of plots 4 and 5 and stands at x0
        // between them, while they move to x0 - 2 * dx and x0 + 2 * dx.
        const float z = pos[static_cast<size_t>(2 * r)].z;
        pos[static_cast<size_t>(2 * r)].x = x0 - 2 * dx;
        pos[static_cast<size_t>(2 * r + 1)].x = x0 + 2 * dx;
        pos.push_back({x0, plotHeight, z});
    }
    // Centring: an odd last plot stands under the middle of the row above.
    if (count >= 4 && count <= 10) {
        // With five plots, the fifth stands at x0. The sixth does not start a new row, so nothing
        // above has moved the fifth back; the else branch returns index 4 to x0 - dx to make room.
        if (count % 2 == 1)
            pos.back().x = x0;
        else
            pos[static_cast<size_t>(count - 2)].x = x0 - dx;
    }
}

std::vector<eng::Vec3> BlocksManager::LayoutPositions(int n) {
    // Replays the layout one plot at a time, because each addition can move earlier plots; these
    // are the steps CreateBlock takes as well. A count above kMaxBlocks is cut to it, and zero or
    // less gives an empty list.
    std::vector<eng::Vec3> pos;
    for (int k = 0; k < std::min(n, kMaxBlocks); ++k) AddPlotToLayout(pos);
    return pos;
}

// [SECTION] Grid

void BlocksManager::InitBlcoks(const std::vector<BlockRecord>& records) {
    // While isInit is set, new buildings are marked as loaded and not newly made. A record with a
    // negative level gets no plot; level 0 gets an empty one.
    isInit = true;
    for (const BlockRecord& r : records)
        if (r.BuildLv >= 0) CreateBlock(&r);
    isInit = false;
}

void BlocksManager::CreateBlock(const BlockRecord* record) {
    const int n = static_cast<int>(Blocks.size());
    if (n >= kMaxBlocks) return;
    auto& engine = eng::Engine::Get();
    eng::GameObject* plot = engine.Instantiate(kPlotModel, gameObject());
    if (!plot) {
        // Without the model the grid still works: a plain plot with three empty parts.
        plot = engine.scene().CreateObject("Block", gameObject());
        // The number and order of the parts matter: Block takes child 1 as the flash and child 2
        // as the highlight, and counts a plot as empty while it has no more than three children.
        // They are made before DressPlot adds Block, whose Awake looks up child 2.
        for (const char* part : {"model", "flash", "lightFrame"}) engine.scene().CreateObject(part, plot);
        plot->GetChild(1)->SetActive(false);
    }
    Block* block = DressPlot(plot);

    // The old positions are read before the new plot joins Blocks. AddPlotToLayout then adjusts
    // them and appends one more, so that pos and Blocks match index by index in the loop below.
    std::vector<eng::Vec3> pos;
    for (auto* b : Blocks) pos.push_back(b->transform.localPosition);
    AddPlotToLayout(pos);
    Blocks.push_back(plot);
    for (size_t k = 0; k < Blocks.size(); ++k) {
        Blocks[k]->transform.localPosition = pos[k];
        Blocks[k]->transform.localScale = {plotScale, plotScale, plotScale};
    }

    if (record) {
        // A copy, so that the plot does not depend on the caller's list staying alive.
        block->info = std::make_shared<BlockRecord>(*record);
    } else {
        // A fresh record takes the next free row of the plot file (removed rows stay there).
        int id = n;
        // Both the file and the live plots are searched: with 4 plots and a highest used id of 6,
        // the new id is 7. The record's id can therefore differ from block->BlockId, which is the
        // grid index.
        for (const BlockRecord& r : BlockSaveFile::ReadAll()) id = std::max(id, r.BlockId + 1);
        for (auto* b : Blocks)
            if (auto* bl = b->GetComponent<Block>(); bl && bl->info) id = std::max(id, bl->info->BlockId + 1);
        block->info = std::make_shared<BlockRecord>(BlockRecord{id, "0", 0, 0});
        block->SaveInfo();
    }
    block->BlockId = n;
    CreateBuilding(plot, block->info);
}

void BlocksManager::BuyBlocks(int) {
    // One call adds two plots whatever the argument; CreateBlock itself stops at kMaxBlocks, so
    // the second may add nothing.
    CreateBlock();
    CreateBlock();
}

int BlocksManager::FirstEmptyIndex() const {
    // Emptiness is judged by the plot's children and not by its record, and the lowest index wins.
    // A full grid gives -1.
    for (int i = 0; i < static_cast<int>(Blocks.size()); ++i)
        if (Block* b = BlockAt(i); b && b->IsEmpty()) return i;
    return -1;
}

int BlocksManager::OccupiedCount() const {
    int c = 0;
    for (int i = 0; i < static_cast<int>(Blocks.size()); ++i)
        if (Block* b = BlockAt(i); b && !b->IsEmpty()) ++c;
    return c;
}

// [SECTION] Placing occupants

void BlocksManager::CreateBuilding(eng::GameObject* plot, const std::shared_ptr<BlockRecord>& record) {
    // Puts an already recorded building on its plot. Unlike the overload below, it neither saves
    // the record nor raises buildingPlaced. An empty record leaves the plot bare.
    if (!plot || !record || record->BuildId == "0" || record->BuildLv == 0) return;
    const int level = record->BuildLv;
    Build* b = InstantiateBuilding(plot, level);
    if (!b) {
        eng::Log::Error("obj is null lev:" + std::to_string(level));
        return;
    }
    b->info = record;
    if (Block* block = plot->GetComponent<Block>()) block->info = record;
    b->isInit = isInit;
    // Its income is counted already: production starts at once and adds nothing.
    if (record->BuildState == 1) b->CreateRoleOnCycle();
}

Build* BlocksManager::CreateBuilding(eng::GameObject* plot, int blockId, int level) {
    auto& engine = eng::Engine::Get();
    const std::string model = BuildingModel(level);
    if (!engine.HasResource(model)) {
        eng::Log::Error("obj is null lev:" + std::to_string(level));
        return nullptr;
    }
    if (!plot) {
        eng::Log::Error("obj parent is null ");
        return nullptr;
    }
    Build* b = InstantiateBuilding(plot, level);
    if (!b) {
        eng::Log::Error("obj is null lev:" + std::to_string(level));
        return nullptr;
    }
    // Recorded and saved only once the building exists, so a failed placement leaves the plot file
    // as it was.
    auto record = std::make_shared<BlockRecord>(BlockRecord{blockId, "1", level, 0});
    BlockSaveFile::Save(*record);
    b->info = record;
    if (Block* block = plot->GetComponent<Block>()) block->info = record;
    b->isInit = isInit;
    // Raised last, so that listeners find the building on its plot with its record attached.
    buildingPlaced.Invoke();
    return b;
}

void BlocksManager::CreateGiftBox(int level, const std::string& modelName) {
    const int index = FirstEmptyIndex();
    if (index < 0) return;
    Block* block = BlockAt(index);
    eng::GameObject* box = eng::Engine::Get().Instantiate(placement::kPrefabFolder + modelName, block->gameObject());
    if (!box) {
        eng::Log::Info("no gift box model Prefabs/" + modelName);
        return;
    }
    box->transform.localPosition = Build::slotPosition;
    if (!box->GetComponent<eng::BoxCollider>()) box->AddComponent<eng::BoxCollider>()->size = {1.3f, 1.3f, 2.0f};
    Box* b = box->GetComponent<Box>();
    if (!b) b = box->AddComponent<Box>();
    // Looks the grid up when the box opens instead of capturing this, so the box holds no pointer
    // to a grid that may be gone by then.
    b->becomeBuilding = [](eng::GameObject* plot, int blockId, int lv) {
        if (auto* grid = blocksManager()) grid->CreateBuilding(plot, blockId, lv);
    };
    // The record already describes the building inside, with its level, so loading it puts up the
    // building itself and not the box.
    auto record = std::make_shared<BlockRecord>(BlockRecord{block->info ? block->info->BlockId : index, "1", level, 0});
    BlockSaveFile::Save(*record);
    block->info = record;
    b->info = record;
    // Reached only when the box stands on a plot; a full grid or a missing model returns earlier
    // and leaves the box pending.
    if (modelName == "box_high") PlayerState::RemoveFirstPendingBox();
}

BigValue BlocksManager::CoinPrice(const ConfigTables::Row* row, int coinBuyCount, double cutShare) {
    // The price is Price * PriceX^coinBuyCount * (1 - cutShare), in units of PriceUnit. With price
    // 100, factor 1.1, two coin purchases and a cut of 0.1 it is 100 * 1.21 * 0.9 = 108.9. Before
    // the first coin purchase the plain table price applies, without the cut.
    const double price = ConfigTables::RowDouble(row, "Price", 0);
    const int unit = ConfigTables::RowInt(row, "PriceUnit", 0);
    if (coinBuyCount <= 0) return BigValue(price, unit);
    const double factor = ConfigTables::RowDouble(row, "PriceX", 1);
    const double share = 1.0 - cutShare;
    const double p = price * std::pow(factor, coinBuyCount) * share;
    // The logarithms below need positive inputs, so other values leave here too.
    if (std::isfinite(p) || !(price > 0 && factor > 0 && share > 0)) return BigValue(p, unit);
    // A double holds prices up to about 10^308; past that the price is worked out in powers of
    // ten: 10^t = 1000^(t / 3), the whole steps going into the exponent.
    const double tens = std::log10(price) + coinBuyCount * std::log10(factor) + std::log10(share);
    // For price 1, factor 10 and 310 purchases without a cut, tens is 310 and steps is 103, which
    // leaves 10^1 as mantissa: 10 * 1000^103 = 10^310.
    const double steps = std::floor(tens / 3.0);
    // Capped while still a double, because converting a value beyond the range of int is
    // undefined.
    const double exponent = std::min(steps + unit, static_cast<double>(BigValue::kMaxExponent) + 1.0);
    return BigValue(std::pow(10.0, tens - 3.0 * steps), static_cast<int>(exponent));
}

bool BlocksManager::CreatBuildingByCoin(const BigValue& price, BuildRecord& record, int level, int payType) {
    // 1. A full grid refuses before anything is paid.
    if (FirstEmptyIndex() < 0) {
        warningToShow.Invoke(LocalText("WarningNoMoreBlock"));
        return false;
    }
    // 2. Payment.
    if (payType == 1) {
        if (!PlayerState::diamonds.AtLeast(price)) {
            Services::sound().Play(SoundEffect::UIClick);
            warningToShow.Invoke(LocalText("NotEnoughDiamond"));
            return false;
        }
        Wallet::UpdateDiamond(Wallet::Sign::Subtract, price);
    } else if (payType == 0) {
        if (!PlayerState::coins.AtLeast(price)) {
            Services::sound().Play(SoundEffect::UIClick);
            warningToShow.Invoke(LocalText("NoMoreCoin"));
            return false;
        }
        Wallet::UpdateCoin(Wallet::Sign::Subtract, price);
    } else if (payType != 2) {
        // Only payType 0 (coins), 1 (diamonds) and 2 (nothing charged) get past this point.
        Services::sound().Play(SoundEffect::UIClick);
        return false;
    }
    // 3. The purchase history of the level.
    // The counts stop at StoredValue::kMaxCount (the price has long stopped growing by then).
    record.BuyCount = std::min(record.BuyCount, StoredValue::kMaxCount - 1) + 1;
    // Limiting before adding avoids overflow: a count already at kMaxCount becomes kMaxCount - 1 +
    // 1 and stays there. Purchases without coins leave CoinBuyCount alone.
    if (payType == 0) record.CoinBuyCount = std::min(record.CoinBuyCount, StoredValue::kMaxCount - 1) + 1;
    PlayerState::SaveBuildRecord(record);
    Statistics::Add(Statistics::Counter::Bought);
    // 4. Quests that count purchases of this level: every purchase counts, also those made
    // before the quests show (from building level 6); the badges wait for them.
    if (PlayerState::CountPastPurchases(record.BuildLv) && PlayerState::maxBuildLv > 5) questClaimable.Invoke();
    // 5. The lowest empty plot gets the building.
    const int index = FirstEmptyIndex();
    if (Block* block = BlockAt(index)) {
        // The plot's own record id is passed on where there is one, so the new building keeps the
        // same row of the plot file.
        CreateBuilding(block->gameObject(), block->info ? block->info->BlockId : index, level);
        Services::sound().Play(SoundEffect::PayCash);
    }
    // A purchase with coins is announced (the quick-buy offer moves on).
    if (payType == 0) {
        // True marks a coin purchase, not success in general: the other ways of paying return
        // false even when the building has been placed.
        boughtWithCoins.Invoke();
        return true;
    }
    return false;
}

int BlocksManager::RollFreeUpgrade(int level, int payType) {
    static constexpr int kLevelsAdded[10] = {1, 1, 1, 2, 2, 4, 4, 4, 4, 4};
    static constexpr int kChance[10] = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    if (!Services::ads().IsRewardedReady() || payType != 0 || PlayerState::maxBuildLv < 6) return 0;
    // The further a level lies below unlockLv, the more levels are added: unlockLv 12 and level 7
    // give i = 5 and 4 extra levels. A level above unlockLv, or more than 9 below it, gets
    // nothing.
    const int i = PlayerState::unlockLv - level;
    if (i < 0 || i > 9) return 0;
    const int r = GameRandom::Range(1, 99);
    // A chance of 5 wins on draws up to 5 and loses on higher ones.
    return kChance[i] < r ? 0 : kLevelsAdded[i];
}

bool BlocksManager::CreatBuildingByCoinCallByPanel(const BigValue& price, BuildRecord& record, int level, int payType) {
    // The guide skips the roll, so its purchases go straight through CreatBuildingByCoin.
    const int upLv = SessionState::isGuideStep ? 0 : RollFreeUpgrade(level, payType);
    if (upLv == 0) return CreatBuildingByCoin(price, record, level, payType);
    // Repeats the full-grid check because the offer path does not go through CreatBuildingByCoin
    // here; nothing is charged in this method.
    if (FirstEmptyIndex() < 0) {
        warningToShow.Invoke(LocalText("WarningNoMoreBlock"));
        return false;
    }
    // The offer window takes the purchase over (and delivers it when closed untaken).
    if (payType == 0 && PlayerState::coins.AtLeast(price)) freeUpgradeOffered.Invoke(level, upLv, record, price);
    return false;
}

void BlocksManager::CreatBuildingByOrder() {
    // Places a building of random level without payment, and without touching purchase history or
    // statistics.
    const int index = FirstEmptyIndex();
    if (Block* block = BlockAt(index))
        CreateBuilding(block->gameObject(), block->info ? block->info->BlockId : index, GameRandom::Range(1, 39));
}

// [SECTION] Queries and effects

void BlocksManager::ShowExpEffect() {
    if (!expEffect) return;
    expEffect->SetParent(gameObject(), true);
    SetShown(expEffect, true);
    if (auto* fx = expEffect->GetComponent<eng::ParticleEffect>()) fx->Play();
    // Restarts the three seconds on a repeated call; otherwise the earlier coroutine would hide
    // the effect in the middle of the new one.
    if (expDismiss_) StopCoroutine(expDismiss_);
    expDismiss_ = StartCoroutine(ExpEffectDismiss());
}

eng::Coroutine BlocksManager::ExpEffectDismiss() {
    co_await eng::WaitSeconds(3.0);
    SetShown(expEffect, false);
    // Cleared so that the next ShowExpEffect does not try to stop a coroutine that has finished.
    expDismiss_ = {};
}

int BlocksManager::GetBlockMinLevel() const {
    int best = 0;
    for (int i = 0; i < static_cast<int>(Blocks.size()); ++i) {
        Block* b = BlockAt(i);
        // Plots at level 0 or below do not count: levels 4, 0 and 2 give 2. The result 0 means
        // that no plot has a building level.
        if (!b || !b->info || b->info->BuildLv <= 0) continue;
        if (best == 0 || b->info->BuildLv < best) best = b->info->BuildLv;
    }
    return best;
}

int BlocksManager::GetBlockCountByLevel(int level) const {
    // Counts records, not models, so an unopened gift box counts at the level it holds.
    int c = 0;
    for (int i = 0; i < static_cast<int>(Blocks.size()); ++i)
        if (Block* b = BlockAt(i); b && b->info && b->info->BuildLv == level) ++c;
    return c;
}

BigValue BlocksManager::RecountIncome() const {
    // Works from copies of the live plots' records and not from the plot file. The stored income
    // is set only when mantissa or exponent differs, and the recounted value is returned either
    // way.
    std::vector<BlockRecord> records;
    records.reserve(Blocks.size());
    for (int i = 0; i < static_cast<int>(Blocks.size()); ++i)
        if (Block* b = BlockAt(i); b && b->info) records.push_back(*b->info);
    const BigValue income = PlayerState::CountedIncome(records);
    const BigValue& stored = PlayerState::incomeSecond;
    if (income.Mantissa() != stored.Mantissa() || income.Exponent() != stored.Exponent())
        PlayerState::SetIncomeSecond(income);
    return income;
}
