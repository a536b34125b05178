#pragma once
// Holding the console of the platform log (Services::Log()). A flush of the console per line
// is a write to the system per line, several a move. A held console keeps info lines in
// memory and writes them together: once a frame (the flush is posted to the main-thread
// dispatcher, which the frame loop drains first thing), before any warning, error or
// exception line so that the console keeps the order the lines were written in, when many
// have gathered, at exit, and when the process dies of a fatal signal. Off by default, so
// tests and tools see each line as it is written.
namespace Engine::HeldConsole {

void Hold(bool held);
bool IsHeld();
// Writes the held lines now.
void Flush();

}  // namespace Engine::HeldConsole
