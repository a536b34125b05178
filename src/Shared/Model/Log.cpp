#include "Shared/Model/Log.h"

#include "Engine/Core/TypeName.h"
#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Shared::Model {

Log::Log(const std::type_info& owner) : tag_(Engine::ShortTypeName(owner)) {}

// The sink puts the line "<tag>: <message>" together in a buffer it keeps.
void Log::Debug(std::string_view message) const { Engine::Services::Log().WriteTagged(Engine::LogLevel::Info, tag_, message); }
void Log::Warning(std::string_view message) const { Engine::Services::Log().WriteTagged(Engine::LogLevel::Warning, tag_, message); }
void Log::Error(std::string_view message) const { Engine::Services::Log().WriteTagged(Engine::LogLevel::Error, tag_, message); }
void Log::Exception(const std::exception& e) const { Engine::Services::Log().WriteException(e); }

}  // namespace Tavorin::Tessaro::Shared::Model
