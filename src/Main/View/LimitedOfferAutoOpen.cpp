/*
 * Decides whether a limited offer may open unasked, and records the decision. A yes is not a plain
 * query: it marks the offer as auto-opened, so ask only when ready to open it.
 */
#include "Main/View/LimitedOfferAutoOpen.h"

#include "Main/View/MainSceneServices.h"
#include "Main/View/MainView.h"
#include "Tutorials/View/TutorialsView.h"

namespace Tavorin::Tessaro::Main::View {

bool LimitedOfferAutoOpen::ShouldAutoOpen(const std::string& limitedOfferClassName) {
    const auto* tutorials = Tutorials::View::TutorialsView::instance();
    if (tutorials && tutorials->tutorialActive()) return false;
    LimitedOfferSeam* offer = MainSceneServices::Current().FindLimitedOffer(limitedOfferClassName);
    if (!offer) return false;
    // Both answers are read before the test, so the log line below can give the two together.
    const bool available = offer->available();
    const bool canAutoOpen = offer->canAutoOpen();
    if (available && canAutoOpen) {
        offer->MarkAutoOpened();
        return true;
    }
    MainView::log().Debug(limitedOfferClassName + " not auto-opening. available=" + (available ? "True" : "False") +
                          "  canAutoOpen=" + (canAutoOpen ? "True" : "False"));
    return false;
}

}  // namespace Tavorin::Tessaro::Main::View
