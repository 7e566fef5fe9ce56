/*
 * Tests the bounds on outline settings, whether set by call or loaded from content, and how an
 * OutlineSettings gives way to a shared asset. While an asset is attached, width, colour and pass
 * are read from it, but the holder's own values survive underneath and its update mode still
 * applies.
 */
#include <gtest/gtest.h>

#include "engine/base/Reflect.h"
#include "interface/outline/OutlineSettings.h"
#include "interface/outline/OutlineSettingsObject.h"

namespace {

using Plugins::Outline::EOutlineUpdateMode;
using Plugins::Outline::IOutlineSettings;
using Plugins::Outline::OutlineSettings;
using Plugins::Outline::OutlineSettingsObject;

TEST(OutlineSettingsTest, WidthAndIntensityAreClampedOnBothKinds) {
    struct Case {
        float written;
        float width;
        float intensity;
    };
    // One number is written to both properties, whose ranges differ: width keeps 0 to 32 and
    // intensity 0 to 100, so 40 becomes 32 and 40, and 250 becomes 32 and 100.
    const Case cases[] = {{40, 32, 40}, {-5, 0, 0}, {4, 4, 4}, {250, 32, 100}};
    OutlineSettingsObject asset;
    OutlineSettings own;
    for (IOutlineSettings* s :
         {static_cast<IOutlineSettings*>(&asset), static_cast<IOutlineSettings*>(&own)}) {
        for (const Case& c : cases) {
            s->SetWidth(c.written);
            s->SetIntensity(c.written);
            EXPECT_EQ(s->Width(), c.width) << c.written;
            EXPECT_EQ(s->Intensity(), c.intensity) << c.written;
        }
    }
}

TEST(OutlineSettingsTest, TheSharedAssetAlwaysBuildsItsListOnce) {
    OutlineSettingsObject asset;
    // The asset takes the call but still reports None.
    asset.SetUpdateMode(EOutlineUpdateMode::Children);
    EXPECT_EQ(asset.UpdateMode(), EOutlineUpdateMode::None);
}

TEST(OutlineSettingsTest, WithASharedAssetTheAssetsValuesAreReadButOwnWritesAreKept) {
    OutlineSettingsObject asset;
    asset.SetWidth(6);
    asset.SetColor(engine::Color(1, 0, 0, 1));
    asset.SetPass(engine::RenderPassEvent::AfterRenderingOpaques);
    OutlineSettings s;
    s.SetUpdateMode(EOutlineUpdateMode::Self);
    s.SetSharedSettings(&asset);
    // Goes to the holder's own value: reads give the asset's 6 until it is detached, then 2. The
    // pass was never set on the holder, so it falls back to its default.
    s.SetWidth(2);
    EXPECT_EQ(s.Width(), 6);
    EXPECT_EQ(s.Color().g, 0);
    EXPECT_EQ(s.Pass(), engine::RenderPassEvent::AfterRenderingOpaques);
    EXPECT_EQ(s.UpdateMode(), EOutlineUpdateMode::Self) << "the update mode is always its own";
    s.SetSharedSettings(nullptr);
    EXPECT_EQ(s.Width(), 2);
    EXPECT_EQ(s.Pass(), engine::RenderPassEvent::AfterRenderingTransparents);
}

TEST(OutlineSettingsTest, ContentValuesGoThroughTheSameBounds) {
    engine::Json j = {{"_width", 40}, {"_intensity", -5}, {"_pass", 300}, {"_updateMode", 2}};
    engine::Reflector r(engine::Reflector::Mode::Load, &j);
    OutlineSettings s;
    s.Reflect(r);
    // Checked first, because after a failed load the values below would prove nothing about the
    // bounds.
    ASSERT_TRUE(r.ok()) << r.ErrorText();
    EXPECT_EQ(s.Width(), 32);
    EXPECT_EQ(s.Intensity(), 0);
    EXPECT_EQ(s.Pass(), engine::RenderPassEvent::AfterRenderingOpaques);
    EXPECT_EQ(s.UpdateMode(), EOutlineUpdateMode::Children);
}

}  // namespace
