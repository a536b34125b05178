#pragma once
// A table read once from a text resource and parsed whole. The text is parsed into a
// temporary that is kept only when every entry is valid; a table that cannot be read or is
// broken is kept out whole: its error is logged once and thrown again by this and every
// later lookup, so no caller ever sees part of a table. A failed load is not retried: the
// shipped tables do not change while the game runs. Tests start every case unloaded.
//
// Meant to live for the whole process, as a function-local static of its owner.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "Engine/Services/Services.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Shared::Model {

template <typename T>
class ResourceTable {
public:
    // Turns the resource's text into the table; throws for any fault of it.
    using Parser = std::function<T(const std::string& text)>;

    // `logTag` is the owner's name in the log line of a failed load.
    ResourceTable(std::string resourcePath, std::string logTag, Parser parse)
        : resourcePath_(std::move(resourcePath)), log_(std::move(logTag)), parse_(std::move(parse)) {
        ModelRegistry::RegisterReset([state = std::weak_ptr<State>(state_)] {
            if (const auto alive = state.lock()) *alive = State{};
        });
    }
    ResourceTable(const ResourceTable&) = delete;
    ResourceTable& operator=(const ResourceTable&) = delete;

    // The table, loaded on the first call. Throws std::runtime_error ("<path>: <fault>") when
    // the load failed, then or on any earlier call.
    const T& Get() {
        State& state = *state_;
        if (state.error) throw std::runtime_error(*state.error);
        if (!state.loaded) Load(state);
        return state.value;
    }

    bool loaded() const { return state_->loaded; }
    // What the table holds now, without loading it: empty until a load succeeded.
    const T& current() const { return state_->value; }

    // Forgets the table and a kept error, so the next lookup reads the resource again.
    void Reset() { *state_ = State{}; }

private:
    struct State {
        bool loaded = false;
        std::optional<std::string> error;
        T value{};
    };

    void Load(State& state) {
        try {
            T parsed = parse_(Engine::Services::Resources().LoadText(resourcePath_));
            state.value = std::move(parsed);
            state.loaded = true;
        } catch (const std::exception& e) {
            state.error = resourcePath_ + ": " + e.what();
            log_.Error("Cannot load " + *state.error);
            throw std::runtime_error(*state.error);
        }
    }

    std::string resourcePath_;
    Log log_;
    Parser parse_;
    // Shared with the test reset, which outlives the table in the registry.
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace Tavorin::Tessaro::Shared::Model
