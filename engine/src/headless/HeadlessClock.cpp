// The headless backend's frame loop and recorder live in this folder.
namespace Engine::Headless {}
