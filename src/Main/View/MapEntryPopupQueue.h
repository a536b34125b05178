#pragma once
// The popups that open by themselves when the player enters the map. The facts are gathered
// from the models here and the order is decided by the map-entry rules; the popups the popup
// manager has not registered (not built yet) are logged and skipped. A fresh install's first
// entry stores the current news as shown, so it never sees it, and is tracked as the install.
namespace Tavorin::Tessaro::Main::Model::MapEntry {
struct MapEntryFacts;
}

namespace Tavorin::Tessaro::Main::View {

class MapEntryPopupQueue {
public:
    // Queues this entry's popups, first in first out, and starts the server-event work.
    static void QueueMapEntryPopups(bool isFirstMapLoad);

private:
    static void FillServerEventFacts(Model::MapEntry::MapEntryFacts& facts);
};

}  // namespace Tavorin::Tessaro::Main::View
