#include "Engine/Backends/SdlBackend.h"

int main() { return Engine::RunSdlApp(Engine::WindowSettings{}); }
