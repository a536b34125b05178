#pragma once
// Registers the 24 tutorial classes with the factory `Tutorial` creates them through, one per
// `TutorialName`. Called once at start-up; tests that need the rules call it themselves, since
// every test starts without them.
namespace Tavorin::Tessaro::Tutorials::Model {

void RegisterTutorialClasses();

}  // namespace Tavorin::Tessaro::Tutorials::Model
