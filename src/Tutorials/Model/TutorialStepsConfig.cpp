/*
 * Turns the JSON text of the tutorial steps into a table keyed by tutorial. All gives Parse to a
 * shared resource table, Parse walks the tutorials, and ParseStep reads each step through the two
 * field helpers. The first fault throws, so Parse never returns a half-filled table.
 */
#include "Tutorials/Model/TutorialStepsConfig.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Shared/Model/ResourceTable.h"

namespace Tavorin::Tessaro::Tutorials::Model {
namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw std::runtime_error(where + ": " + what); }

// A missing optional field gives an empty text, the same as one written as "". A value of another
// type throws even when the field is optional.
std::string TextField(const json& step, const char* field, const std::string& where, bool required) {
    const auto it = step.find(field);
    if (it == step.end()) {
        if (required) Fail(where, std::string("missing \"") + field + "\"");
        return {};
    }
    if (!it->is_string()) Fail(where, std::string("\"") + field + "\" is not a text");
    return it->get<std::string>();
}

// Only a JSON true or false is taken: a missing field means false, while 1 or "true" throws.
bool FlagField(const json& step, const char* field, const std::string& where) {
    const auto it = step.find(field);
    if (it == step.end()) return false;
    if (!it->is_boolean()) Fail(where, std::string("\"") + field + "\" is not true or false");
    return it->get<bool>();
}

TutorialStepConfig ParseStep(const json& step, const std::string& where) {
    if (!step.is_object()) Fail(where, "a step is not an object");
    // Unknown fields are refused so that a misspelt one, such as "pointerside", is reported and
    // does not silently leave the default in place.
    for (const auto& [key, value] : step.items()) {
        (void)value;
        if (key != "text" && key != "bubble" && key != "target" && key != "pointer" && key != "pointerSide" &&
            key != "continue" && key != "character")
            Fail(where, "unknown field \"" + key + "\"");
    }
    TutorialStepConfig config;
    config.text = TextField(step, "text", where, true);
    if (config.text.empty()) Fail(where, "empty \"text\"");
    // Missing or empty keeps the default place, Bottom.
    if (const std::string bubble = TextField(step, "bubble", where, false); !bubble.empty()) {
        if (!Shared::Model::EnumUtil::TryParse(bubble, config.bubble)) Fail(where, "unknown bubble place \"" + bubble + "\"");
    }
    config.target = TextField(step, "target", where, false);
    config.pointer = FlagField(step, "pointer", where);
    if (const std::string side = TextField(step, "pointerSide", where, false); !side.empty()) {
        if (!Shared::Model::EnumUtil::TryParse(side, config.pointerSide)) Fail(where, "unknown pointer side \"" + side + "\"");
        // The pointer flag has to be read before this test. Any side given needs a pointer, even
        // "Auto", which is also the default.
        if (!config.pointer) Fail(where, "a pointer side needs a pointer");
    }
    config.continueButton = FlagField(step, "continue", where);
    config.character = FlagField(step, "character", where);
    if (config.pointer && config.target.empty()) Fail(where, "a pointer needs a target");
    return config;
}

}  // namespace

TutorialStepsConfig::Table TutorialStepsConfig::Parse(const std::string& text) {
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value,
    // tested next.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) throw std::runtime_error("not JSON");
    if (!root.is_object()) throw std::runtime_error("not an object of tutorials");
    Table table;
    for (const auto& [name, steps] : root.items()) {
        TutorialName tutorialName{};
        if (!Shared::Model::EnumUtil::TryParse(name, tutorialName)) throw std::runtime_error("unknown tutorial \"" + name + "\"");
        if (!steps.is_array() || steps.empty()) throw std::runtime_error(name + ": not a list of steps");
        // With MAX_STEPS at 9, a list of 1 to 9 steps passes and a tenth refuses the whole table.
        if (steps.size() > static_cast<std::size_t>(MAX_STEPS))
            throw std::runtime_error(name + ": more than " + std::to_string(MAX_STEPS) + " steps");
        auto& parsed = table[tutorialName];
        // Messages count steps from 1: a fault in the second entry of "Welcome" is reported as
        // "Welcome step 2".
        for (std::size_t i = 0; i < steps.size(); ++i)
            parsed.push_back(ParseStep(steps[i], name + " step " + std::to_string(i + 1)));
    }
    return table;
}

const TutorialStepsConfig::Table& TutorialStepsConfig::All() {
    // Built on the first call and shared by later ones.
    static Shared::Model::ResourceTable<Table> table(RESOURCE_PATH, "TutorialStepsConfig", &TutorialStepsConfig::Parse);
    return table.Get();
}

}  // namespace Tavorin::Tessaro::Tutorials::Model
