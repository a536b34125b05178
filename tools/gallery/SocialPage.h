#pragma once
// The gallery's social page: every social button, the share button and the round user
// picture in each of their looks, over a stand-in social network that is ready, not
// connected, holds three gifts and answers a picture for one user.
//
//   tessaro-gallery --page social
namespace Tavorin::Tessaro::Tools::Gallery {

constexpr int kSocialPageWidth = 1440;
constexpr int kSocialPageHeight = 900;

// Registers the stand-in network (under the Facebook name, for this process) and builds the
// page's scene.
void BuildSocialPage();
// Takes the stand-in network's registration back (tests).
void UnregisterSocialPageNetwork();

}  // namespace Tavorin::Tessaro::Tools::Gallery
