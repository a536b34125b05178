#pragma once
// The groups of generated pictures. Each draws its files below `artDir` and lists them in
// the manifest.
#include <string>
#include <vector>

#include "EmojiFont.h"
#include "PictureTable.h"
#include "SpriteManifest.h"

namespace Tavorin::Tessaro::Tools::ArtGen {

// Size of an icon picture; the emoji strike is about this tall, so icons are not enlarged.
constexpr int kIconSize = 128;

// Tile icons, each with its darkened "_blocked" twin, into Icons/.
void DrawTileIcons(const EmojiFont& font, const std::vector<PictureRow>& rows, const std::string& artDir,
                   SpriteManifest& manifest);
// Other emoji pictures into Pictures/; a name ending in "Empty" is drawn as a pale grey
// ghost of its picture (an empty slot).
void DrawEmojiPictures(const EmojiFont& font, const std::vector<PictureRow>& rows, const std::string& artDir,
                       SpriteManifest& manifest);
// Code-drawn pictures without an emoji (the chest), into Pictures/.
void DrawChests(const std::string& artDir, SpriteManifest& manifest);
// The booster treasure marks, the booster-card backs and the gift boxes.
void DrawEndPopupPictures(const std::string& artDir, SpriteManifest& manifest);
// Tile faces for every display state into Tiles/.
void DrawTileFaces(const std::string& artDir, SpriteManifest& manifest);
// Panels, buttons, badge, progress bar and frames into UI/; particle textures into Particles/.
void DrawUiPieces(const std::string& artDir, SpriteManifest& manifest);
// The currencies panel's plates (counter and timer) and its "+" button, the progress bar's rim
// and its "full" glow into UI/.
void DrawCounterPieces(const std::string& artDir, SpriteManifest& manifest);
// The shared popup layouts' ribbon, free-video badge, warning plate and list back into UI/.
void DrawPopupPieces(const std::string& artDir, SpriteManifest& manifest);
// Full-screen pictures (the loading background, the popup cover) into UI/.
void DrawScreenPictures(const std::string& artDir, SpriteManifest& manifest);

// The social buttons' glyphs (people, inbox, share icons, like) and the round user picture's
// frame and silhouette into UI/Social/.
void DrawSocialPieces(const std::string& artDir, SpriteManifest& manifest);

// The special tile kinds' faces, overlays, badges and effect particles into Tiles/ and Effects/.
void DrawTileKindPictures(const std::string& artDir, SpriteManifest& manifest);

// The level screen: a background per level group into Backgrounds/, the floor tile into
// Tiles/ and the hint marker into Level/.
void DrawLevelPictures(const std::string& artDir, SpriteManifest& manifest);
// The level screen's HUD (counters, clock, goal icons and marks, effects, banners, the parts
// of the boosters' characters) into Hud/.
void DrawHudPictures(const std::string& artDir, SpriteManifest& manifest);
// The bomb mode's buttons, tray, pointer and marker, the booster slot and its beam into Bombs/.
void DrawBombPictures(const std::string& artDir, SpriteManifest& manifest);

// The single-tile activator's orb and trail spark and the single tile's warm-up glow into
// Effects/.
void DrawActivatorPictures(const std::string& artDir, SpriteManifest& manifest);
void DrawBreakerPictures(const std::string& artDir, SpriteManifest& manifest);

// The switch and rain bombs' pieces (the rain's preview tile, its splash drop, the switch's
// swirl) into Tiles/ and Effects/.
void DrawSwitchRainPictures(const std::string& artDir, SpriteManifest& manifest);

// The map: the section landscapes into Map/Images/Map/, the cloud into Map/Images/, the level
// buttons' looks and marks into Map/Buttons/, the boxes into Map/Boxes/ and the bottom
// panel's pieces into Map/Panel/.
void DrawMapPictures(const std::string& artDir, SpriteManifest& manifest);

// The unlock-box popups' burst of light into UI/.
void DrawUnlockBoxPictures(const std::string& artDir, SpriteManifest& manifest);
// The shop (ShopPictures.cpp): the diamond packs "Shop/DiamondPack1" to "5", whose piles grow
// with the pack, the bundle card "Shop/BundleFrame" and the diamond row "Shop/DiamondRow".
void DrawShopPictures(const std::string& artDir, SpriteManifest& manifest);
// The event popups (EventPictures.cpp): the ranking's rows "Events/RankingRow" and
// "Events/RankingRowPlayer" and the podium medals "Events/Medal1" to "3".
void DrawEventPictures(const std::string& artDir, SpriteManifest& manifest);
// The level event's map (LevelEventPictures.cpp): the meadow "LevelEvent/Meadow", the path's
// stepping stones "LevelEvent/Stone" and the start's flag "LevelEvent/StartFlag".
void DrawLevelEventPictures(const std::string& artDir, SpriteManifest& manifest);
// The limited offers' sale ribbon "UI/OfferRibbon" (OfferPictures.cpp).
void DrawOfferPictures(const std::string& artDir, SpriteManifest& manifest);
// The wheel of fortune (WheelPictures.cpp): the discs "Wheel/DiscFree" and "Wheel/DiscPay", the
// needle, the slice highlight, the spin and offline buttons, the map button's icons and counter.
void DrawWheelPictures(const std::string& artDir, SpriteManifest& manifest);
// The booster popups (BoosterPictures.cpp): the reel backgrounds "Boosters/ReelBackground0" to
// "2", the card frame, the locked card, the level markers, the sky bar, the upgrade's burst
// and the glow of an upgrade waiting.
void DrawBoosterPictures(const std::string& artDir, SpriteManifest& manifest);
// The player avatars 4 to 10 and the social picture's frame (AvatarPictures.cpp).
void DrawAvatarPictures(const std::string& artDir, SpriteManifest& manifest);

}  // namespace Tavorin::Tessaro::Tools::ArtGen
