#pragma once
// A hook told of every record that saves while it is installed. A save batch uses it to note
// the records it must read back from the store when it is dropped half way.
#include <functional>

namespace Tavorin::Tessaro::Shared::Model {

class ModelBase;

using SaveObserver = std::function<void(ModelBase&)>;

// Installs `observer` (an empty one: none) and returns the one it replaces.
SaveObserver SetSaveObserver(SaveObserver observer);

}  // namespace Tavorin::Tessaro::Shared::Model
