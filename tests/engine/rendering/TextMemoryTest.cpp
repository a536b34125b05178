// What the window's text holds goes back once it is not drawn. Every text size opens a font of
// its own: a label that grows through many sizes once (a banner's entrance) must not leave them
// all open for the rest of the run, and text drawn at a closed size later comes out as before.
// A label that shows new text (a counter, a clock) lets its last picture go at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Backends/PictureRenderer.h"
#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {
namespace {

constexpr int kWidth = 160, kHeight = 160;  // 16 pixels to a unit of the default camera

DrawItem LabelItem(int pixelSize, const std::string& text, GameObject* object = nullptr) {
    auto label = std::make_shared<TextDrawing>();
    label->runs = {TextRun{text, TextStyle{Color{1, 1, 1, 1}, false, 1}}};
    label->box = RectF{-4, -1, 8, 2};
    label->options.width = 8;
    label->options.height = 2;
    label->toWorld.a = label->toWorld.d = static_cast<float>(pixelSize) / 16;
    DrawItem item;
    item.object = object;
    item.color = Color{1, 1, 1, 1};
    item.text = label;
    return item;
}

DrawList LabelAt(int pixelSize, const std::string& text = "Level 12") {
    DrawList frame;
    frame.items.push_back(LabelItem(pixelSize, text));
    return frame;
}

TEST(TextMemory, theSizesAGrowingLabelPassedThroughAreClosedOnceUnused) {
    PictureSequence frames(kWidth, kHeight);
    constexpr int kSizes = 20;
    for (int size = 10; size < 10 + kSizes; ++size) frames.Draw(LabelAt(size));
    const std::size_t grown = frames.FontSizesOpen();
    EXPECT_GE(grown, std::size_t{kSizes});

    // A clock beside it lays out new text at one size every frame.
    int tick = 0;
    for (std::uint64_t i = 0; i < kUnusedPictureFrames - kSizes; ++i) frames.Draw(LabelAt(40, std::to_string(++tick)));
    EXPECT_EQ(frames.FontSizesOpen(), grown + 1) << "sizes used within their frames stay open";
    for (int i = 0; i < 60; ++i) frames.Draw(LabelAt(40, std::to_string(++tick)));
    EXPECT_EQ(frames.FontSizesOpen(), 1u) << "only the clock's size is still used";
}

TEST(TextMemory, textAtAClosedSizeIsDrawnAsBefore) {
    PictureSequence frames(kWidth, kHeight);
    frames.Draw(LabelAt(18, "Play"));
    const CapturedFrame first = frames.Picture();
    for (std::uint64_t i = 0; i <= kUnusedPictureFrames + 1; ++i) frames.Draw(LabelAt(24, "Shop"));
    ASSERT_EQ(frames.FontSizesOpen(), 0u) << "a label drawn unchanged keeps its picture, not its font";
    frames.Draw(LabelAt(18, "Play"));
    EXPECT_EQ(frames.FontSizesOpen(), 1u);
    EXPECT_EQ(frames.Picture().rgb, first.rgb);
    PictureSequence nothing(kWidth, kHeight);
    nothing.Draw(DrawList{});
    EXPECT_NE(first.rgb, nothing.Picture().rgb) << "the label was drawn at all";
}

TEST(TextMemory, aLabelThatShowsNewTextLetsItsLastPictureGoUnlessAnotherShowsIt) {
    Headless::TestApp app;
    GameObject& counter = GameObject::Create("Counter");
    GameObject& twin = GameObject::Create("Twin");
    PictureSequence frames(kWidth, kHeight);
    for (int coins = 0; coins < 50; ++coins) {
        DrawList frame;
        frame.items.push_back(LabelItem(20, std::to_string(coins), &counter));
        frames.Draw(frame);
    }
    EXPECT_EQ(frames.TextsHeld(), 1u) << "the counter's last picture only";

    DrawList both;
    both.items.push_back(LabelItem(20, "7", &counter));
    both.items.push_back(LabelItem(20, "7", &twin));
    frames.Draw(both);
    DrawList apart;
    apart.items.push_back(LabelItem(20, "7", &twin));
    apart.items.push_back(LabelItem(20, "8", &counter));
    frames.Draw(apart);
    EXPECT_EQ(frames.TextsHeld(), 2u) << "the twin still shows the counter's last text";
}

}  // namespace
}  // namespace Engine
