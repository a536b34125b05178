#include "Shared/Model/Log.h"

#include "Engine/Core/TypeName.h"
#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Shared::Model {

Log::Log(const std::type_info& owner) : tag_(Engine::ShortTypeName(owner)) {}

std::string Log::GetFullMessage(std::string_view message) const {
    std::string line;
    line.reserve(tag_.size() + 2 + message.size());
    line += tag_;
    line += ": ";
    line += message;
    return line;
}

void Log::Debug(std::string_view message) const { Engine::Services::Log().WriteOwned(Engine::LogLevel::Info, GetFullMessage(message)); }
void Log::Warning(std::string_view message) const {
    Engine::Services::Log().WriteOwned(Engine::LogLevel::Warning, GetFullMessage(message));
}
void Log::Error(std::string_view message) const { Engine::Services::Log().WriteOwned(Engine::LogLevel::Error, GetFullMessage(message)); }
void Log::Exception(const std::exception& e) const { Engine::Services::Log().WriteException(e); }

}  // namespace Tavorin::Tessaro::Shared::Model
