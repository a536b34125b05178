/*
 * Adds a row of working widgets to a canvas the caller supplies: a button with sound and click
 * counter, a strip of pages that snaps, a name field and a leaning pointer. BuildUiWidgets first
 * creates what they rely on, namely the event system, the raycaster and the audio manager, then
 * calls one builder per widget. Small components defined here do the work that goes on after the
 * build: one redraws the field's text and caret, one swings the pointer, and one holds event
 * subscriptions. Handlers and components reach other objects through Ref and check it before use.
 */
#include "UiWidgetsPage.h"

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/RectMask.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/RichText.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/ScrollRect.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/ScrollRectSnap/HorizontalScrollRectSnap.h"
#include "Shared/View/UI/ButtonSound.h"
#include "Shared/View/UI/SkewedImage.h"

namespace Tavorin::Tessaro::Tools::Gallery {
namespace {

using namespace Engine;
using Shared::View::AudioManager;
using Shared::View::ScrollRectSnap::HorizontalScrollRectSnap;
using Shared::View::UI::ButtonSound;
using Shared::View::UI::SkewedImage;

// The size of one page and also of the window it is seen through. Content width, page centres and
// snap positions all derive from these constants, so a change here keeps them in step.
constexpr float kPageWidth = 260;
constexpr float kPageHeight = 100;
constexpr int kPages = 4;

GameObject& Rect(const char* name, GameObject& parent, float x, float y, float width, float height) {
    return Scenes::SceneBuilding::AddUi(parent, name, {x, y}, {width, height});
}

TextLabel& Text(GameObject& parent, const std::string& text, float x, float y, float width, float height, float size,
                bool bold = false) {
    auto& label = Rect("Label", parent, x, y, width, height).AddComponent<TextLabel>();
    label.text = text;
    label.fontSize = size;
    label.bold = bold;
    label.color = {1, 1, 1, 1};
    return label;
}

Image& Picture(GameObject& parent, const char* name, const std::string& sprite, float x, float y, float width,
               float height, Image::Type type = Image::Type::Sliced) {
    auto& image = Rect(name, parent, x, y, width, height).AddComponent<Image>();
    image.sprite = sprite;
    image.type = type;
    return image;
}

// The game's audio manager with its four sources, so ButtonSound plays as it does in the game.
void BuildAudio() {
    GameObject& audio = GameObject::Create("AudioManager");
    audio.SetActive(false);  // the manager looks for its sources when it wakes
    for (const char* child : {"Effects", "LoopingEffect", "MapBackground", "GameBackground"})
        GameObject::Create(child, &audio).AddComponent<AudioSource>();
    audio.AddComponent<AudioManager>();
    // Waking comes last, when the four child sources and the manager are all in place.
    audio.SetActive(true);
}

// The byte offset of the character at `index` in UTF-8 text (the end when it has fewer).
std::size_t Utf8Offset(const std::string& text, int index) {
    std::size_t at = 0;
    for (int seen = 0; at < text.size(); ++at) {
        // Continuation bytes have the form 10xxxxxx; any other byte starts a character. In "é1"
        // (C3 A9 31), index 1 passes C3 as character 0, skips A9 and returns offset 2.
        const bool lead = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        // The count rises only on lead bytes, because the && skips the increment for the others.
        if (lead && seen++ == index) return at;
    }
    return at;
}

// Shows the field's text with a blinking caret where it types, or its placeholder while it is
// empty and idle.
class InputFieldLabel : public Component {
public:
    Ref<InputField> field;
    Ref<TextLabel> label;

protected:
    void LateUpdate() override {
        auto* f = field.Get();
        auto* l = label.Get();
        if (!f || !l) return;
        // A focused field that is empty is not idle: it shows just the caret, not the placeholder.
        const bool idle = f->Text().empty() && !f->IsFocused();
        if (idle) {
            l->text = "<color=#9AA5B8>" + EscapeRichText(f->placeholder) + "</color>";
            return;
        }
        const std::string& text = f->Text();
        // CaretPosition counts characters while substr counts bytes, hence the conversion. The cut
        // falls on a lead byte or at the end, so it does not split an accented letter. Both halves
        // are escaped, so typed tags show as plain text.
        const std::size_t caret = Utf8Offset(text, f->CaretPosition());
        // A caret that is off keeps its place, so the text does not jump as it blinks.
        l->text = EscapeRichText(text.substr(0, caret)) + (f->CaretVisible() ? "|" : "<color=#00000000>|</color>") +
                  EscapeRichText(text.substr(caret));
    }
};

// Keeps the handlers of a gallery object for as long as the object lives.
class Subscriptions : public Component {
public:
    // Declaring the copy constructor, even as deleted, suppresses the implicit default one, which
    // AddComponent<Subscriptions>() needs.
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;  // a vector of tokens only looks copyable
    std::vector<Subscription> held;
};

// Leans a skewed pointer from side to side, as the bomb mode's pointer leans to its target.
class LeaningPointer : public Component {
public:
    Ref<SkewedImage> pointer;

protected:
    void Update() override {
        // The skew runs between -16 and 16, and one full swing takes about 3.7 seconds (2π / 1.7).
        if (auto* p = pointer.Get()) p->SetSkew(16 * std::sin(static_cast<float>(Engine::Time::GameTime()) * 1.7f));
    }
};

void BuildPointer(GameObject& canvas) {
    auto& pointer = Rect("Pointer", canvas, 20, -356, 40, 44).AddComponent<SkewedImage>();
    pointer.sprite = "UI/ButtonBlue";
    canvas.AddComponent<LeaningPointer>().pointer = Ref<SkewedImage>(pointer);
}

void BuildClickButton(GameObject& canvas) {
    Image& image = Picture(canvas, "ClickButton", "UI/ButtonGreen", -110, -318, 180, 68);
    GameObject& object = image.GetGameObject();
    // A child of the button's object, so the label moves with the button.
    Text(object, "Click", 0, 3, 160, 50, 28, true);
    auto& button = object.AddComponent<Button>();
    auto& sound = object.AddComponent<ButtonSound>();
    sound.clickSound = {"Audio/Click"};
    // The guard's pair: "ready" while the button takes clicks, "wait" for half a second after one.
    sound.activeGameObject = Ref<GameObject>(Text(canvas, "ready", -110, -368, 180, 24, 16).GetGameObject());
    // Placed exactly where "ready" is, since the two take turns rather than show together.
    sound.inactiveGameObject = Ref<GameObject>(Text(canvas, "<color=#FFC25A>wait</color>", -110, -368, 180, 24, 16).GetGameObject());

    auto& counter = Text(canvas, "No clicks yet", 60, -318, 150, 28, 16);
    counter.horizontalAlignment = HorizontalAlignment::Left;
    Ref<TextLabel> counterRef(counter);
    // The count is shared with the handler, which outlives this function; a plain local would be
    // gone by the first click.
    auto clicks = std::make_shared<int>(0);
    // The subscription is held on the button's own object, so the handler goes when the button
    // does. The label is reached through a Ref, and if it is gone a click changes nothing.
    object.AddComponent<Subscriptions>().held.push_back(button.OnClick().Subscribe([counterRef, clicks] {
        if (auto* c = counterRef.Get()) c->text = "Clicks: " + std::to_string(++*clicks);
    }));
}

void BuildSnappingPages(GameObject& canvas) {
    GameObject& view = Picture(canvas, "Pages", "UI/FrameThin", 250, -330, kPageWidth, kPageHeight).GetGameObject();
    // Clips the content, 1040 units wide for four pages, to the 260 units of the frame.
    view.AddComponent<RectMask>();
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.vertical = false;

    GameObject& content = Rect("Content", view, 0, 0, kPageWidth * kPages, kPageHeight);
    auto& contentRect = *content.GetComponent<RectTransform>();
    // Anchor and pivot both sit at the top left, so the content's x is simply minus the distance
    // scrolled: 0 shows the first page and -260 the second.
    contentRect.anchorMin = contentRect.anchorMax = {0, 1};
    contentRect.pivot = {0, 1};
    scroll.content = Ref<GameObject>(content);
    for (int page = 0; page < kPages; ++page) {
        // Places the page by its centre, measured from the content's top left: page 1 is centred
        // at x 390 and spans 260 to 520.
        GameObject& holder =
            Rect("Page", content, kPageWidth * (static_cast<float>(page) + 0.5f), -kPageHeight / 2, kPageWidth, kPageHeight);
        auto& rect = *holder.GetComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 1};
        for (int i = 0; i < 3; ++i) {
            // Numbers run on across pages: page 2 holds icons 6, 7 and 8, and the last page ends
            // at 11. Names below 10 are padded to two digits.
            const int icon = page * 3 + i;
            Picture(holder, "Icon", "Icons/IconSet01_" + std::string(icon < 10 ? "0" : "") + std::to_string(icon),
                    -72 + i * 72.0f, 0, 62, 62, Image::Type::Simple);
        }
    }

    auto& snap = view.AddComponent<HorizontalScrollRectSnap>();
    snap.contentChild = Ref<GameObject>(content);
    // One stop per page, in page order: 0, -260, -520 and -780. OnSelect's index is read as a page
    // number below, so the order matters.
    for (int page = 0; page < kPages; ++page) snap.scrollPositions.push_back({-kPageWidth * static_cast<float>(page), 0, 0});

    auto& counter = Text(canvas, "Page 1 of " + std::to_string(kPages) + ": drag sideways", 250, -396, kPageWidth, 24, 16);
    Ref<TextLabel> counterRef(counter);
    view.AddComponent<Subscriptions>().held.push_back(snap.OnSelect().Subscribe([counterRef](int page) {
        // The index counts from 0 and the caption from 1.
        if (auto* c = counterRef.Get()) c->text = "Page " + std::to_string(page + 1) + " of " + std::to_string(kPages);
    }));
}

void BuildNameField(GameObject& canvas) {
    Image& background = Picture(canvas, "NameField", "UI/FrameThin", -60, -410, 300, 50);
    auto& field = background.GetGameObject().AddComponent<InputField>();
    field.placeholder = "Tap and type a name";
    field.characterLimit = 16;
    // Letters (Latin, with accents), digits and spaces; anything else is refused as typed.
    field.onValidateInput = [](const std::string&, int, char32_t c) -> char32_t {
        // The range C0 to 24F covers accented Latin letters but also contains the signs × (D7) and
        // ÷ (F7), which are left out by hand.
        const bool letter = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
        return letter || (c >= U'0' && c <= U'9') || c == U' ' ? c : 0;
    };
    // Starts empty because InputFieldLabel writes the text every frame. At 276 wide in a 300-wide
    // frame it leaves 12 units on each side.
    auto& label = Text(background.GetGameObject(), "", 0, 0, 276, 40, 20);
    label.horizontalAlignment = HorizontalAlignment::Left;
    label.wrap = false;
    auto& shown = background.GetGameObject().AddComponent<InputFieldLabel>();
    shown.field = Ref<InputField>(field);
    shown.label = Ref<TextLabel>(label);
}

}  // namespace

void BuildUiWidgets(GameObject& canvas) {
    GameObject& events = GameObject::Create("EventSystem");
    events.AddComponent<EventSystem>();
    events.AddComponent<StandaloneInputModule>();
    canvas.AddComponent<GraphicRaycaster>();
    // Done before the widgets, so the audio manager is awake by the time BuildClickButton adds its
    // ButtonSound.
    BuildAudio();

    auto& title = Text(canvas, "Button with a sound, snapping pages, input field", 90, -266, 600, 28, 20, true);
    title.color = {1, 1, 1, 0.9f};
    BuildClickButton(canvas);
    BuildSnappingPages(canvas);
    BuildNameField(canvas);
    BuildPointer(canvas);
}

}  // namespace Tavorin::Tessaro::Tools::Gallery
