#pragma once
// The server-event work of a map entry: an ended level event or an idle competition claimed,
// a competition score that did not reach the server sent again, the ranking's last rank seeded
// and its rows made ready, and the level-event map reset
// for a running event. The answers come later and only log; a failure is tried again at the
// next entry. Nothing happens while offline.
#include <exception>
#include <string>

namespace Tavorin::Tessaro::Main::View {

class MapEntryServerEvents {
public:
    static void HandleServerEventsOnEnterMap();

private:
    static void HandleLevelEvent();
    static void HandleOrbEvent();
    // The ranking's last rank, when none is known yet, becomes the player's rank now, so the
    // next orbs' climb starts from there.
    static void SeedRankingRank(const std::string& groupId);
    static std::string Describe(const std::exception_ptr& error);
};

}  // namespace Tavorin::Tessaro::Main::View
