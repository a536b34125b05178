// The gallery of everything the engine draws (sprites on every layer, sliced panels, rich
// text, fills, masks, a mesh, particles, the tile faces and icons, the UI widgets), drawn
// headless at half its window size after 40 frames and pinned as a picture golden.
#include <gtest/gtest.h>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Scene/GameObject.h"
#include "GalleryBuilder.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Tools::Gallery {
namespace {

class GalleryPictureTest : public ::testing::Test {
protected:
    ~GalleryPictureTest() override { Engine::SortingLayerOrder::Set({}); }

    Engine::Headless::TestApp app{Engine::ScreenInfo{kGalleryWidth / 2, kGalleryHeight / 2, 110}};
};

TEST_F(GalleryPictureTest, drawsEveryKindOfDrawingAsStored) {
    // The gallery brings its own camera.
    app.MainCamera().GetGameObject().SetActive(false);
    BuildGallery();
    app.RunFrames(40);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "gallery/widgets"));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Tools::Gallery
