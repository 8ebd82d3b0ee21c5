// The blend table of the kadrun edition: seven modes set through render states alone. Every state
// is first given a marker value; after SetBlendMode exactly the mode's render states hold new
// values, and no texture-stage state or stage texture has been written.
#include <map>
#include <vector>

#include "library/Edition.h"
#include "tests/library/renderer/RendererFixture.h"

namespace {

namespace dev = platform::device;
using States = std::map<uint32_t, uint32_t>;

constexpr uint32_t kMarker = 0x5A5A0000u;
constexpr uint32_t kStages = 2;

class KadrunBlendTest : public RendererTest {
protected:
    void Mark() {
        dev::Device& d = *r.GetDevice();
        for (uint32_t s = 0; s < dev::kRenderStateCount; ++s) d.SetRenderState(s, kMarker + s);
        for (uint32_t stage = 0; stage < kStages; ++stage)
            for (uint32_t t = 0; t < dev::kStageStateCount; ++t)
                d.SetTextureStageState(stage, t, kMarker + 64 * stage + t);
        d.SetTexture(1, r.TextureEntry(1)->texture);
    }
    // The render states that no longer hold their markers, and whether any stage state changed.
    States Written() {
        dev::Device& d = *r.GetDevice();
        States out;
        for (uint32_t s = 0; s < dev::kRenderStateCount; ++s) {
            uint32_t v = 0;
            d.GetRenderState(s, &v);
            if (v != kMarker + s) out[s] = v;
        }
        return out;
    }
    bool StagesUntouched() {
        dev::Device& d = *r.GetDevice();
        for (uint32_t stage = 0; stage < kStages; ++stage)
            for (uint32_t t = 0; t < dev::kStageStateCount; ++t) {
                uint32_t v = 0;
                d.GetTextureStageState(stage, t, &v);
                if (v != kMarker + 64 * stage + t) return false;
            }
        return d.GetTexture(1) == r.TextureEntry(1)->texture;
    }
};

TEST_F(KadrunBlendTest, SevenModesThroughRenderStatesAloneAndEveryOtherValueSwitchesBlendingOff) {
    static_assert(&edition::rules == &edition::kadrun, "this test is built against the kadrun edition");
    Start(4, 4);
    MakeTexture(1, 1, 1, [](int, int) { return 0xFFFFFFFFu; });
    const States alpha = {{dev::D3DRS_ALPHABLENDENABLE, 1},
                          {dev::D3DRS_DESTBLEND, dev::D3DBLEND_INVSRCALPHA},
                          {dev::D3DRS_SRCBLEND, dev::D3DBLEND_SRCALPHA}};
    const States off = {{dev::D3DRS_ALPHABLENDENABLE, 0},
                        {dev::D3DRS_DESTBLEND, dev::D3DBLEND_ZERO},
                        {dev::D3DRS_SRCBLEND, dev::D3DBLEND_ONE}};
    struct Case {
        int mode;
        States states;
    } cases[] = {
        {0, alpha},
        {1,
         {{dev::D3DRS_ALPHABLENDENABLE, 1},
          {dev::D3DRS_DESTBLEND, dev::D3DBLEND_ONE},
          {dev::D3DRS_SRCBLEND, dev::D3DBLEND_SRCALPHA}}},
        {2,
         {{dev::D3DRS_ALPHABLENDENABLE, 1},
          {dev::D3DRS_DESTBLEND, dev::D3DBLEND_INVSRCCOLOR},
          {dev::D3DRS_SRCBLEND, dev::D3DBLEND_ZERO}}},
        {3,
         {{dev::D3DRS_ALPHABLENDENABLE, 1},
          {dev::D3DRS_DESTBLEND, dev::D3DBLEND_SRCCOLOR},
          {dev::D3DRS_SRCBLEND, dev::D3DBLEND_ZERO},
          {dev::D3DRS_BLENDOP, dev::D3DBLENDOP_ADD}}},
        // 4, 5 and 6 are the current edition's 6, 7 and 8.
        {4,
         {{dev::D3DRS_SEPARATEALPHABLENDENABLE, 1},
          {dev::D3DRS_SRCBLENDALPHA, dev::D3DBLEND_INVSRCCOLOR},
          {dev::D3DRS_DESTBLENDALPHA, dev::D3DBLEND_INVSRCALPHA}}},
        {5,
         {{dev::D3DRS_SEPARATEALPHABLENDENABLE, 0},
          {dev::D3DRS_ALPHABLENDENABLE, 1},
          {dev::D3DRS_DESTBLEND, dev::D3DBLEND_ONE},
          {dev::D3DRS_SRCBLEND, dev::D3DBLEND_SRCALPHA}}},
        {6,
         {{dev::D3DRS_ALPHABLENDENABLE, 1},
          {dev::D3DRS_DESTBLEND, dev::D3DBLEND_SRCALPHA},
          {dev::D3DRS_SRCBLEND, dev::D3DBLEND_INVSRCALPHA}}},
        {7, off},
        {8, off},
        {9, off},
        {-1, off},
        {1000, off},
    };
    for (const Case& c : cases) {
        Mark();
        EXPECT_EQ(r.SetBlendMode(c.mode), 0) << "mode " << c.mode;
        EXPECT_EQ(Written(), c.states) << "mode " << c.mode;
        EXPECT_TRUE(StagesUntouched()) << "mode " << c.mode;
    }
}

}  // namespace
