// The openers of the connect and inbox popups, which the social buttons call. Until those
// popups are built, each opener only logs, like the other openers of popups still to come.
#include "Engine/Services/Services.h"
#include "Main/View/MainView.h"

namespace Tavorin::Tessaro::Main::View {

void MainView::OpenConnectPopup() { Engine::Services::Log().Info("MainView: OpenConnectPopup (the connect popup is not built yet)"); }

void MainView::OpenInboxPopup() { Engine::Services::Log().Info("MainView: OpenInboxPopup (the inbox popup is not built yet)"); }

}  // namespace Tavorin::Tessaro::Main::View
