/*
 * Finds chests, runs their timers and turns them into treasures. Lookups go through a registry
 * that loads a chest from the store on the first request and remembers the answer, even when there
 * is no chest. Activate, SkipTimer and PurchaseWithDiamonds set the ready time that isReady
 * compares with the clock. Open draws and collects the treasures and then calls the virtual Delete
 * inside one save batch, so each kind of chest decides what remains of it afterwards.
 */
#include "Shared/Model/Chests/Chest.h"

#include <map>
#include <stdexcept>

#include "Engine/Services/Services.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/Areas/AreaConfig.h"
#include "Shared/Model/Chests/SaveBatch.h"
#include "Shared/Model/Chests/Treasure.h"
#include "Shared/Model/Chests/TreasureDraw.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {
namespace {

constexpr int SECONDS_PER_HOUR = 3600;

const Log& log() { return Log::Of<Chest>(); }

// Per chest class and id: the chest object, and whether a chest exists for the id. Objects are
// kept when their chest is deleted or replaced, so a popup still holding one stays safe.
struct Entry {
    Chest* chest = nullptr;
    bool exists = false;
};

struct Registry {
    std::map<std::type_index, std::map<int, Entry>> chestsByTypeAndId;
    std::vector<std::unique_ptr<Chest>> objects;

    Chest* Keep(std::unique_ptr<Chest> chest) {
        objects.push_back(std::move(chest));
        return objects.back().get();
    }
};

Registry& registry() {
    static Registry instance;
    static const bool registered = [] {
        // The reset clears entries and objects together, because the entries point into the
        // objects without owning them. Chest pointers handed out before a reset are invalid after
        // it.
        ModelRegistry::RegisterReset([] {
            instance.chestsByTypeAndId.clear();
            instance.objects.clear();
        });
        return true;
    }();
    (void)registered;
    return instance;
}

// Rounds up to full hours: 0 seconds give 0, 1 and 3600 give 1, 3601 give 2.
int CeilHours(long long seconds) { return static_cast<int>((seconds + SECONDS_PER_HOUR - 1) / SECONDS_PER_HOUR); }

}  // namespace

Chest::Chest(const std::string& className, int id, Material material)
    : ModelBase(className + "_" + std::to_string(id)), material_(material), id_(id) {}

Chest* Chest::FindInRegistry(std::type_index type, int id, const Factory& make) {
    auto& entries = registry().chestsByTypeAndId[type];
    // A remembered entry answers without reading the store again, including the answer that no
    // chest exists.
    if (const auto it = entries.find(id); it != entries.end()) return it->second.exists ? it->second.chest : nullptr;
    auto chest = make(id);
    chest->Load();
    const bool exists = !chest->isDeleted();
    Chest* kept = registry().Keep(std::move(chest));
    entries[id] = Entry{kept, exists};
    return exists ? kept : nullptr;
}

Chest& Chest::RegisterNew(std::type_index type, int id, std::unique_ptr<Chest> chest) {
    auto& entries = registry().chestsByTypeAndId[type];
    // Only a living chest blocks the id. An entry with exists false, left by a failed lookup or a
    // deleted chest, is replaced, while its old object stays in the registry.
    if (const auto it = entries.find(id); it != entries.end() && it->second.exists) {
        throw std::logic_error("Chest with id " + std::to_string(id) + " already exists");
    }
    Chest* kept = registry().Keep(std::move(chest));
    entries[id] = Entry{kept, true};
    return *kept;
}

void Chest::ForgetInRegistry() {
    // typeid of the object gives its concrete class, the same key that Find uses for that class.
    auto& entries = registry().chestsByTypeAndId[std::type_index(typeid(*this))];
    entries[id_] = Entry{this, false};
}

bool Chest::isReady() const {
    return state_ == State::Activated && Engine::Services::Clock().UtcNow() >= readyAt_;
}

int Chest::secondsUntilReady() const {
    const auto left = Engine::ToUnixMilliseconds(readyAt_) - Engine::ToUnixMilliseconds(Engine::Services::Clock().UtcNow());
    if (left <= 0) return 0;
    // Adding half a second rounds to the nearest: 1499 ms give 1, 1500 ms give 2. With 400 ms left
    // this is already 0 although isReady is still false.
    return static_cast<int>((left + 500) / 1000);
}

const Areas::AreaChestConfig& Chest::areaChestConfig() const {
    return Map::Model::MapModel::instance().currentAreaConfig().GetChestConfig(material_);
}

// Looked up anew on each call, so it follows the current area. A running timer does not, since
// Activate stored its end as a fixed time.
int Chest::activationDuration() const { return areaChestConfig().duration; }

int Chest::skipTimerDiamondsCosts() const { return CeilHours(secondsUntilReady()); }

int Chest::purchaseDiamondsCosts() const { return CeilHours(activationDuration()); }

std::string Chest::l10nName() const {
    // The key is built from the material's name, for example "Gold Chest", so renaming a material
    // in EnumNames changes the key too.
    return Localizations::L10n::GetDynamicString(EnumUtil::Name(material_) + " Chest");
}

void Chest::Activate() {
    state_ = State::Activated;
    readyAt_ = CalculateReadyAtOnActivate();
    Save();
}

Engine::DateTime Chest::CalculateReadyAtOnActivate() const {
    return Engine::Services::Clock().UtcNow() + std::chrono::seconds(activationDuration());
}

void Chest::Delete() {
    // None is the stored mark of a deleted chest: Load reads it back and FindInRegistry then
    // reports no chest. The object itself stays alive in the registry.
    material_ = Material::None;
    Save();
    ForgetInRegistry();
}

void Chest::RequireOpenable() const {
    if (isDeleted()) throw std::logic_error("Chest already deleted!");
}

std::vector<std::unique_ptr<Treasure>> Chest::Open() {
    // Checked before the batch begins, so a refused opening has nothing to roll back.
    RequireOpenable();
    SaveBatch batch;
    std::vector<std::unique_ptr<Treasure>> treasures;
    try {
        treasures = TreasureDraw(*this).Draw();
        for (const auto& treasure : treasures) treasure->Collect();
        TrackChestOpened();
        // Delete must come last: it may set the material to None, which the draw and the tracking
        // before it still need.
        Delete();
    } catch (...) {
        // Nothing of a failed opening stays: not in the store, not in the records in memory.
        batch.Rollback();
        throw;
    }
    // A failed commit is logged but not thrown, so the caller still gets the treasures already
    // credited in memory.
    if (!batch.Commit()) log().Error("the opening of " + GetStoragePrefix() + " was not saved yet; the next save tries again");
    log().Debug("Opened " + GetStoragePrefix() + " with " + std::to_string(treasures.size()) + " treasures");
    return treasures;
}

namespace {
bool PayDiamonds(int diamonds, Currencies::Currency::PayReason reason) {
    // A price of 0 counts as paid without touching the currency. It occurs when less than half a
    // second is left on a timer.
    return diamonds <= 0 || Currencies::Currency::diamonds().Pay(diamonds, reason);
}
}  // namespace

bool Chest::SkipTimer() {
    if (state_ != State::Activated) throw std::logic_error("The timer of " + GetStoragePrefix() + " is not running");
    // A chest that is already ready costs nothing, so calling this again takes no more diamonds.
    if (isReady()) return true;
    // Paying comes before the time is changed, so a refused payment leaves the timer running as it
    // was.
    if (!PayDiamonds(skipTimerDiamondsCosts(), Currencies::Currency::PayReason::SkipChestTimer)) return false;
    readyAt_ = Engine::Services::Clock().UtcNow();
    Save();
    return true;
}

bool Chest::PurchaseWithDiamonds() {
    if (isDeleted() || state_ != State::Waiting) throw std::logic_error(GetStoragePrefix() + " is not waiting to be bought");
    // The price covers the full opening time: 9000 seconds are 2.5 hours and cost 3 diamonds.
    if (!PayDiamonds(purchaseDiamondsCosts(), Currencies::Currency::PayReason::PurchaseChest)) return false;
    // Activated with a ready time of now makes isReady true at once, and a second purchase throws
    // because the chest no longer waits.
    state_ = State::Activated;
    readyAt_ = Engine::Services::Clock().UtcNow();
    Save();
    return true;
}

void Chest::Save() {
    SetPrefEnum(MATERIAL_PREF, material_);
    SetPrefEnum(STATE_PREF, state_);
    SetPrefInt(INDEX_PREF, index_);
    SetPrefInt(PROGRESS_PREF, progress_);
    SetPrefDateTime(READY_AT_PREF, readyAt_);
    // Comes after the values are set. A subclass with its own values sets them first and then
    // calls Chest::Save, as CurrentChest does.
    ModelBase::Save();
}

void Chest::Load() {
    const auto materialText = GetPrefString(MATERIAL_PREF, "None");
    Material material = Material::None;
    try {
        material = ParseMaterial(materialText);
    } catch (const std::invalid_argument&) {
        log().Error("stored material \"" + materialText + "\" of " + GetStoragePrefix() + " cannot be read; no chest");
    }
    material_ = material;
    // Without a material there is no chest, so the other values are not read and keep what the
    // object had.
    if (material_ == Material::None) return;
    index_ = GetPrefInt(INDEX_PREF, 0);
    state_ = GetPrefEnum(STATE_PREF, State::Waiting);
    progress_ = GetPrefInt(PROGRESS_PREF, 0);
    readyAt_ = GetPrefDateTime(READY_AT_PREF, NO_READY_AT);
}

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
