#pragma once
// Base of every piece on the board. A tile knows its level, its place (x, y in half-tile
// cells on a layer), how many solves it still needs, its add-on and the free-rule flags
// that validation caches on it. Tiles are owned by their level; everything else holds
// plain pointers that stay valid until the level goes.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "Engine/Core/Event.h"
#include "Engine/Core/TypeName.h"
#include "Game/Model/Levels/LevelEnums.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
class Layer;
}  // namespace Tavorin::Tessaro::Game::Model::Levels

namespace Tavorin::Tessaro::Game::Model::AddOns {
class AddOn;
}

namespace Tavorin::Tessaro::Game::Model::Tiles {

class Tile {
public:
    Tile() = default;
    virtual ~Tile();
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;

    // Plain data, written by the loader, the dealer and the kinds' rules.
    std::string name;
    int requiredSolveCount = 1;  // 0 = solved
    int partnerId = -1;          // pair number of the deal; -1 = none
    int initializedCount = 0;    // solves the deal has already simulated
    Tile* originalTile = nullptr;  // the tile this one replaced at initialisation
    bool hasRemainingLockTiles = false;
    bool hasAccessibleLockTile = false;
    // Set by the view once it has shown the tile uncovered; validation only ever sets it.
    bool wasFullyCovered = false;

    Engine::Event<> OnUpdated;
    Engine::Event<Tile*> OnSolved;  // causer
    Engine::Event<> OnFellDown;

    Levels::Level* level() const { return level_; }
    // Only the level sets this when it adopts the tile.
    void SetLevel(Levels::Level* level) { level_ = level; }

    int x() const { return x_; }
    int y() const { return y_; }
    void SetX(int x);
    void SetY(int y);
    Levels::Layer* layer() const { return layer_; }
    // Leaving a layer clears the tile's cells; entering one writes them (the layer checks
    // bounds and overlaps). Both invalidate the layer and the one below.
    void SetLayer(Levels::Layer* layer);

    bool opaque() const { return opaque_; }
    virtual bool removeOnSolve() const { return true; }
    bool removed() const { return removed_; }
    virtual void SetRemoved(bool removed);
    bool solved() const { return requiredSolveCount <= 0; }
    void SetSolved(bool solved);
    bool selected() const;

    // Cached flags of the free rule. These three check that the cache is fresh first.
    bool isFullyVisible() const;
    bool isAccessible() const;
    bool isFullyCovered() const;
    bool isBlockedLeft() const { return isBlockedLeft_; }
    bool isBlockedRight() const { return isBlockedRight_; }
    // Throws "next layer is invalid!" or "layer is invalid!" for a stale cache.
    void CheckLayerAndNextLayer() const;

    AddOns::AddOn* addOn() const { return addOn_.get(); }
    void AddAddOn(std::unique_ptr<AddOns::AddOn> addOn);
    template <typename T>
    T& AddAddOn();
    template <typename T>
    void RemoveAddOn();

    virtual void Initialize() {}
    virtual bool WillSolve(const Tile& tile) const = 0;
    virtual void Validate();
    virtual void ComputeIsAccessible();
    void FlipSelected();
    virtual void Select();
    virtual void Unselect();
    virtual void Solve(Tile* causer);
    virtual void SolveSpecial(Tile* /*causer*/) {}
    virtual void OnMove(Levels::MoveReason moveReason);
    virtual void Reset() { SetRemoved(false); }
    // A fresh tile of the same class, not yet on a level; the caller adopts it.
    virtual std::unique_ptr<Tile> CreatePartner(bool reset) const;
    // This tile (off the board, adopted by the level) takes `other`'s place.
    void ReplaceAtPosition(Tile& other, bool triggerEvent);
    void TriggerUpdated() { OnUpdated.Invoke(); }

    bool FallDown(Levels::Layer& previousLayer);
    // Whether the cells under the tile on that layer are free, so that FallDown would drop it.
    bool CanFallOnto(const Levels::Layer& previousLayer) const;
    void FallDownAfterAdd();

    // The class's name without its namespaces ("StandardTile"), worked out once per class.
    const std::string& shortClassName() const;
    virtual std::string ToString() const;

protected:
    void SetOpaque(bool opaque) { opaque_ = opaque; }
    void InvalidateLayer();
    // The rule shared by every kind: free when nothing lies on it and one side is open.
    void ComputeBaseIsAccessible();

    bool isFullyVisible_ = false;
    bool isAccessible_ = false;
    bool isFullyCovered_ = false;
    bool isBlockedLeft_ = false;
    bool isBlockedRight_ = false;

private:
    void DetachAddOn();

    Levels::Level* level_ = nullptr;
    Levels::Layer* layer_ = nullptr;
    int x_ = 0;
    int y_ = 0;
    bool removed_ = false;
    bool opaque_ = true;
    std::unique_ptr<AddOns::AddOn> addOn_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles

#include "Game/Model/Tiles/TileAddOns.inl"
