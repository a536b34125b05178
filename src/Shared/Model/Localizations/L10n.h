#pragma once
// Translation lookup by English key. A key may carry a context ending in "|" ("Button|Play"),
// cut off after the lookup; the result is then composite-formatted with the arguments
// ("{0} days"). The language is the system language, chosen on the first lookup.
#include <string>
#include <string_view>
#include <vector>

#include "Shared/Model/StringUtil.h"

namespace Tavorin::Tessaro::Shared::Model::Localizations {

class Language;

class L10n {
public:
    template <typename... Args>
    static std::string GetString(std::string_view text, const Args&... parameters) {
        return Lookup(text, {StringUtil::ToText(parameters)...});
    }
    // The same lookup, for keys assembled at run time ("ShopItem|" + a name).
    template <typename... Args>
    static std::string GetDynamicString(std::string_view text, const Args&... parameters) {
        return Lookup(text, {StringUtil::ToText(parameters)...});
    }

    // The language in use (chosen on first use).
    static const Language& language();

private:
    static std::string Lookup(std::string_view text, const std::vector<std::string>& parameters);
    static void Initialize();
};

}  // namespace Tavorin::Tessaro::Shared::Model::Localizations
