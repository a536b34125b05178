#pragma once
// The screen the game is drawn to, as the backend reports it each frame, and the rules the
// game sets for turning it with the device.
namespace Engine {

// How the device is held, or what the game fixes the screen to (AutoRotation: the screen
// follows the device within the allowed orientations).
enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

const char* ScreenOrientationName(ScreenOrientation orientation);

// What the game asks of the screen's rotation. The backend applies a change at the start of
// the next frame.
struct OrientationRules {
    ScreenOrientation orientation = ScreenOrientation::AutoRotation;
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = true;
    bool autorotateToLandscapeLeft = false;
    bool autorotateToLandscapeRight = false;

    bool Allows(ScreenOrientation held) const;
    friend bool operator==(const OrientationRules&, const OrientationRules&) = default;
};

struct ScreenInfo {
    int width = 1080;   // pixels
    int height = 1920;
    float dpi = 440;
    // Pixels along each edge that notches, rounded corners or system bars cover.
    float safeLeft = 0, safeRight = 0, safeTop = 0, safeBottom = 0;
    // How the device is held now.
    ScreenOrientation deviceOrientation = ScreenOrientation::Portrait;
};

class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    static ScreenInfo Info();
    static ScreenOrientation DeviceOrientation();
    static void Set(const ScreenInfo& info);  // the frame loop, from the backend

    // The rotation rules the game asked for last; the frame loop hands a change to the backend.
    static const OrientationRules& Rules();
    static void SetOrientation(ScreenOrientation orientation);
    static void SetAutorotation(bool portrait, bool portraitUpsideDown, bool landscapeLeft, bool landscapeRight);
    // Counts the changes of the rules, so the frame loop sees whether there is a new one.
    static unsigned RulesRevision();
    static void ResetRules();  // the defaults, for a new Application
};

}  // namespace Engine
