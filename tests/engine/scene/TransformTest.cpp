/*
 * Compares two ways of asking a root transform where it is: position() and the translation column
 * of localToWorldMatrix(). Each case goes onto a newly created object, and the components are
 * compared as raw bits, because float equality would miss some differences and reject matching
 * NaNs.
 */
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "engine/scene/GameObject.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Quat;
using engine::Vec3;

class TransformTest : public testsupport::WorldTest {};

// With == 0.f equals -0.f and a NaN never equals itself; as bits the two zeros are 0x00000000 and
// 0x80000000, and identical NaNs match.
uint32_t Bits(float v) {
    return std::bit_cast<uint32_t>(v);
}

// A root answers its position without building its matrix; the answer must be the matrix's to
// the bit (signed zeros, huge values, scales that overflow the other columns, non-finite values).
TEST_F(TransformTest, RootPositionIsItsMatrixTranslationBitForBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    const Quat turned = glm::normalize(Quat(0.3f, -0.5f, 0.7f, 0.1f));
    const Case cases[] = {
        {{1.5f, -2.25f, 3.f}, Quat(1, 0, 0, 0), {1, 1, 1}},
        {{-0.f, 0.f, -0.f}, Quat(1, 0, 0, 0), {1, 1, 1}},
        {{-0.f, -0.f, -0.f}, turned, {2, -3, 0.5f}},
        {{1e30f, -1e-40f, 7.f}, turned, {1, 1, 1}},
        {{4.f, 5.f, 6.f}, turned, {1e38f, 1e38f, 0.f}},
        {{4.f, 5.f, 6.f}, Quat(0, 0, 1, 0), {nan, 1, inf}},
        {{inf, 1.f, 2.f}, Quat(1, 0, 0, 0), {1, 1, 1}},
        {{1.f, nan, 2.f}, turned, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position.x << " " << c.position.y << " " << c.position.z);
        engine::Transform* t = engine::GameObject::Create("Root")->transform();
        t->setLocalRotation(c.rotation);
        t->setLocalScale(c.scale);
        t->setLocalPosition(c.position);
        // Asked before this test calls for the matrix, so the answer cannot lean on that call.
        const Vec3 p = t->position();
        // glm indexes by column, so [3] is the translation; Vec3 drops its w.
        const Vec3 m = Vec3(t->localToWorldMatrix()[3]);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Bits(p[i]), Bits(m[i])) << "axis " << i;
    }
}

}  // namespace
