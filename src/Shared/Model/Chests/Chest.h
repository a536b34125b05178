#pragma once
// A stored chest that turns into treasures when opened. Three kinds share the storage name
// "Chest" and tell themselves apart by the storage id (class name, "_", id): the current chest
// that fills with solved tiles, the free chest on the map and the acquired chests in slots.
// Records are found through the registry below and live for the process; nothing is deleted
// from the store: a deleted chest is stored with the material None.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "Engine/Core/DateTime.h"
#include "Shared/Model/Chests/ChestMaterial.h"
#include "Shared/Model/Chests/Treasure.h"
#include "Shared/Model/ModelBase.h"

namespace Tavorin::Tessaro::Shared::Model::Areas {
struct AreaChestConfig;
}

namespace Tavorin::Tessaro::Shared::Model::Chests {

class Chest : public ModelBase {
public:
    using Material = ChestMaterial;
    enum class State { Waiting, Activated };

    static constexpr std::string_view INDEX_PREF = "Index";
    static constexpr std::string_view MATERIAL_PREF = "Material";
    static constexpr std::string_view STATE_PREF = "State";
    static constexpr std::string_view PROGRESS_PREF = "Progress";
    static constexpr std::string_view READY_AT_PREF = "ReadyAt";
    static constexpr int MAX_BOOSTER_TREASURES = 3;
    static constexpr int MAX_TREASURES = 4;
    static constexpr Engine::DateTime NO_READY_AT = Engine::DateTimeMin();

    // "Wood" and "Magic" stand for Wooden and Magical; any other text must be a name.
    static Material ParseMaterial(std::string_view materialString) { return ParseChestMaterial(materialString); }

    // Registry, per chest class. The remembered chest of that id, or a new one loaded from the
    // store; null when none exists (material None).
    template <typename T>
    static T* Find(int id) {
        return static_cast<T*>(FindInRegistry(typeid(T), id, [](int chestId) { return std::unique_ptr<Chest>(new T(chestId)); }));
    }
    // A new chest of that id, not loaded; throws std::logic_error("Chest with id <id> already
    // exists") when one exists.
    template <typename T>
    static T& InitializeById(int id) {
        return static_cast<T&>(RegisterNew(typeid(T), id, std::unique_ptr<Chest>(new T(id))));
    }
    template <typename T>
    static T& FindOrInitializeById(int id) {
        if (T* chest = Find<T>(id)) return *chest;
        return InitializeById<T>(id);
    }
    // The first id without a chest; 0 when every id has one.
    template <typename T>
    static int GetFirstAvailableIdByIds(const std::vector<int>& ids) {
        for (int id : ids)
            if (Find<T>(id) == nullptr) return id;
        return 0;
    }
    template <typename T>
    static std::vector<T*> FindAllByIds(const std::vector<int>& ids) {
        std::vector<T*> chests;
        for (int id : ids)
            if (T* chest = Find<T>(id)) chests.push_back(chest);
        return chests;
    }

    Material material() const { return material_; }
    State state() const { return state_; }
    int id() const { return id_; }
    int index() const { return index_; }
    int progress() const { return progress_; }
    Engine::DateTime readyAt() const { return readyAt_; }

    bool isReady() const;
    bool isDeleted() const { return material_ == Material::None; }
    // Whole seconds until ready, rounded to the nearest; 0 once the time has passed.
    int secondsUntilReady() const;
    // The opening time of this material in the area of the current map level (seconds).
    int activationDuration() const;
    // One diamond per started hour left.
    int skipTimerDiamondsCosts() const;
    // One diamond per started hour of the whole opening time.
    int purchaseDiamondsCosts() const;
    std::string l10nName() const;

    // Starts the timer: Activated, ready after the opening time.
    virtual void Activate();
    virtual Engine::DateTime CalculateReadyAtOnActivate() const;
    virtual void Delete();
    virtual void TrackChestOpened() const {}

    // Rolls the treasures and credits them at once, together with the chest's own change
    // (deleted, re-armed or marked opened), in one write to the store: a game stopped at any
    // moment keeps either the unopened chest or every treasure, never both and never half.
    // The chest-opening popup only shows the list; collecting a treasure again does nothing.
    // Throws std::logic_error("Chest already deleted!") for a deleted chest.
    std::vector<std::unique_ptr<Treasure>> Open();

    // Pays the diamonds for the hours left on a running timer and makes the chest ready. False,
    // with nothing changed, when the player cannot pay. Throws std::logic_error for a chest
    // whose timer is not running.
    bool SkipTimer();
    // Buys a waiting chest outright: pays its diamonds price and makes it ready at once. False,
    // with nothing changed, when the player cannot pay. Throws std::logic_error for a chest that
    // is not waiting.
    bool PurchaseWithDiamonds();

    void Save() override;
    void Load() override;

protected:
    Chest(const std::string& className, int id, Material material);

    std::string GetStorageName() const override { return "Chest"; }
    // Throws when the chest cannot be opened now.
    virtual void RequireOpenable() const;
    const Areas::AreaChestConfig& areaChestConfig() const;

    void SetMaterial(Material material) { material_ = material; }
    void SetState(State state) { state_ = state; }
    void SetIndex(int index) { index_ = index; }
    void SetProgress(int progress) { progress_ = progress; }
    void SetReadyAt(Engine::DateTime readyAt) { readyAt_ = readyAt; }
    // The registry forgets this chest: later lookups of its id find none.
    void ForgetInRegistry();

private:
    using Factory = std::function<std::unique_ptr<Chest>(int)>;
    static Chest* FindInRegistry(std::type_index type, int id, const Factory& make);
    static Chest& RegisterNew(std::type_index type, int id, std::unique_ptr<Chest> chest);

    Material material_;
    State state_ = State::Waiting;
    int id_;
    int index_ = 0;
    int progress_ = 0;
    Engine::DateTime readyAt_ = NO_READY_AT;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Chests

namespace Tavorin::Tessaro::Shared::Model {
template <>
struct EnumNames<Chests::Chest::State> {
    static constexpr std::array<std::string_view, 2> names = {"Waiting", "Activated"};
};
}  // namespace Tavorin::Tessaro::Shared::Model
