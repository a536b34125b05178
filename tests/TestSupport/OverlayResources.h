#pragma once
// Resources for a test: the texts it gives by path, and the shipped resources for every other
// path, so a test replaces just the table it is about.
#include <map>
#include <memory>
#include <string>

#include "Engine/Services/Resources.h"
#include "Engine/Services/Services.h"

namespace TestSupport {

class OverlayResources final : public Engine::IResources {
public:
    OverlayResources() : shipped_(Engine::FileResources::DefaultRoots()) {}

    // Installs a fresh overlay as the resources service and returns it.
    static std::shared_ptr<OverlayResources> Install() {
        auto resources = std::make_shared<OverlayResources>();
        Engine::Services::SetResources(resources);
        return resources;
    }

    OverlayResources& Set(const std::string& path, std::string text) {
        texts_[path] = std::move(text);
        return *this;
    }

    std::optional<std::string> TryLoadText(const std::string& path) const override {
        if (const auto it = texts_.find(path); it != texts_.end()) return it->second;
        return shipped_.TryLoadText(path);
    }
    std::optional<std::filesystem::path> FindFile(const std::string& path) const override {
        return shipped_.FindFile(path);
    }

private:
    std::map<std::string, std::string> texts_;
    Engine::FileResources shipped_;
};

}  // namespace TestSupport
