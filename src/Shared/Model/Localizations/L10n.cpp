/*
 * Holds one process-wide language pointer, picks it from the system language on first use and
 * passes each lookup to it.
 */
#include "Shared/Model/Localizations/L10n.h"

#include "Engine/Services/Services.h"
#include "Shared/Model/Localizations/Language.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Shared::Model::Localizations {

namespace {
const Language*& current() {
    static const Language* language = nullptr;
    // Registered once, on the first call. The reset has to clear the pointer because Language
    // drops its cached objects on a reset too, which would leave it dangling.
    static const bool registered = [] {
        ModelRegistry::RegisterReset([] { language = nullptr; });
        return true;
    }();
    (void)registered;
    return language;
}
}  // namespace

void L10n::Initialize() {
    auto& language = current();
    if (language) return;
    language = &Language::FindOrInitialize(Engine::Services::App().SystemLanguage());
}

const Language& L10n::language() {
    Initialize();
    return *current();
}

std::string L10n::Lookup(std::string_view text, const std::vector<std::string>& parameters) {
    return language().GetString(text, parameters);
}

}  // namespace Tavorin::Tessaro::Shared::Model::Localizations
