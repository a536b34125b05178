#pragma once
// One item of an opened chest. The chest credits every treasure the moment it is opened; the
// chest-opening popup then shows them one by one, and its call to Collect finds the treasure
// already credited and does nothing, so no treasure is ever credited twice.
namespace Tavorin::Tessaro::Shared::Model::Chests {

class Treasure {
public:
    virtual ~Treasure() = default;
    Treasure(const Treasure&) = delete;
    Treasure& operator=(const Treasure&) = delete;

    // Credits the treasure to the player, once.
    void Collect();
    bool collected() const { return collected_; }

protected:
    Treasure() = default;
    virtual void CollectOnce() = 0;

private:
    bool collected_ = false;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
