#pragma once
// Pictures the game asks to have loaded and lets go of on purpose (the map's sections, which
// are too many to keep at once), apart from the pictures a backend keeps while they are drawn.
// Each Load is counted and undone by one Release; the last Release tells the backend to free
// the texture. The backend loads what is asked for before it draws the next frame and says
// whether that worked, so a view can wait until its picture is ready and stop waiting on one
// that failed.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {

class TextureResidency {
public:
    enum class State { Loading, Ready, Failed };

    // The one of the running game.
    static TextureResidency& Shared();
    static void ResetShared();

    // `texture` is a resource path ("Art/Map/Images/Map/Meadow1.png").
    void Load(const std::string& texture);
    // Undoes one Load; a texture not held is ignored.
    void Release(const std::string& texture);

    bool IsHeld(const std::string& texture) const { return held_.contains(texture); }
    bool IsReady(const std::string& texture) const;
    bool HasFailed(const std::string& texture) const;
    // Textures held now (each counted once, whatever its number of Loads).
    std::size_t HeldCount() const { return held_.size(); }

    // For backends, once per frame before drawing: frees every texture let go of through
    // `free`, then asks `load` for every texture still loading (Loading: ask again next frame).
    void Resolve(const std::function<State(const std::string&)>& load, const std::function<void(const std::string&)>& free);

private:
    struct Entry {
        int loads = 0;
        State state = State::Loading;
    };
    std::map<std::string, Entry, std::less<>> held_;
    std::vector<std::string> released_;
};

}  // namespace Engine
