/*
 * Subscribes to the log on construction and keeps a copy of each line, so a test can ask
 * afterwards what was written.
 */
#pragma once
// Every line written to the platform log while the object lives.
#include <string>
#include <vector>

#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Shared::Model {

struct CapturedLog {
    std::vector<Engine::LogLine> lines;
    // The handler holds this object's address, so the object must stay where it was created. lines
    // is declared first and therefore outlives the subscription.
    Engine::Subscription subscription = Engine::Services::Log().OnLine().Subscribe(
        [this](const Engine::LogLine& line) { lines.push_back(line); });

    bool Has(Engine::LogLevel level, const std::string& message) const {
        for (const auto& line : lines)
            if (line.level == level && line.message == message) return true;
        return false;
    }
    int Count(Engine::LogLevel level) const {
        int n = 0;
        for (const auto& line : lines) n += line.level == level;
        return n;
    }
    int CountContaining(const std::string& part) const {
        int n = 0;
        for (const auto& line : lines) n += line.message.find(part) != std::string::npos;
        return n;
    }
};

}  // namespace Tavorin::Tessaro::Shared::Model
