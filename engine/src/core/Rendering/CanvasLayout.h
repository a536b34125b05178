#pragma once
// The canvas' layout of one object that has just become active (private to the engine core).
// Each frame's layout places a switched-off object but passes by what lies below it, so an
// object that turns active is laid out at once, before its components wake and before
// anything draws it or reads its position.
namespace Engine {

class GameObject;

namespace Detail {
// Places `object` and its active-self subtree inside its parent's rectangle from the last
// layout. Does nothing for an object below no enabled canvas or for a root canvas itself,
// which lays itself out.
void LayOutOnActivation(GameObject& object);
}  // namespace Detail

}  // namespace Engine
