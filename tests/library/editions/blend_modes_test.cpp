// Every edition's blend modes in one table: the render states each mode number writes, built once
// against each edition's library. Every state is first given a marker value; after SetBlendMode
// exactly the mode's render states hold new values. The earlier editions write render states alone,
// so their texture stages keep what the device's set-up gave them; the current edition's stage
// writes are checked by their pixels in tests/library/renderer/blend_test.cpp.
#include <map>

#include "library/Edition.h"
#include "tests/library/renderer/RendererFixture.h"

namespace {

namespace dev = platform::device;
using States = std::map<uint32_t, uint32_t>;

enum Edition { kCurrent, kKadrun, kFendro };
const Edition kEdition = &edition::rules == &edition::kadrun   ? kKadrun
                         : &edition::rules == &edition::fendro ? kFendro
                                                               : kCurrent;
constexpr const char* kEditionName[] = {"current", "kadrun", "fendro"};

// The render states of each row of the blend table.
const States kAlpha = {{dev::D3DRS_ALPHABLENDENABLE, 1},
                       {dev::D3DRS_DESTBLEND, dev::D3DBLEND_INVSRCALPHA},
                       {dev::D3DRS_SRCBLEND, dev::D3DBLEND_SRCALPHA}};
const States kAdd = {{dev::D3DRS_ALPHABLENDENABLE, 1},
                     {dev::D3DRS_DESTBLEND, dev::D3DBLEND_ONE},
                     {dev::D3DRS_SRCBLEND, dev::D3DBLEND_SRCALPHA}};
const States kDarken = {{dev::D3DRS_ALPHABLENDENABLE, 1},
                        {dev::D3DRS_DESTBLEND, dev::D3DBLEND_INVSRCCOLOR},
                        {dev::D3DRS_SRCBLEND, dev::D3DBLEND_ZERO}};
const States kMultiply = {{dev::D3DRS_ALPHABLENDENABLE, 1},
                          {dev::D3DRS_DESTBLEND, dev::D3DBLEND_SRCCOLOR},
                          {dev::D3DRS_SRCBLEND, dev::D3DBLEND_ZERO},
                          {dev::D3DRS_BLENDOP, dev::D3DBLENDOP_ADD}};
const States kMultiplyWithFactor = {{dev::D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu},
                                    {dev::D3DRS_ALPHABLENDENABLE, 1},
                                    {dev::D3DRS_DESTBLEND, dev::D3DBLEND_SRCCOLOR},
                                    {dev::D3DRS_SRCBLEND, dev::D3DBLEND_ZERO},
                                    {dev::D3DRS_BLENDOP, dev::D3DBLENDOP_ADD}};
const States kSeparateAlpha = {{dev::D3DRS_SEPARATEALPHABLENDENABLE, 1},
                               {dev::D3DRS_SRCBLENDALPHA, dev::D3DBLEND_INVSRCCOLOR},
                               {dev::D3DRS_DESTBLENDALPHA, dev::D3DBLEND_INVSRCALPHA}};
const States kAddJoinedAlpha = {{dev::D3DRS_SEPARATEALPHABLENDENABLE, 0},
                                {dev::D3DRS_ALPHABLENDENABLE, 1},
                                {dev::D3DRS_DESTBLEND, dev::D3DBLEND_ONE},
                                {dev::D3DRS_SRCBLEND, dev::D3DBLEND_SRCALPHA}};
const States kReverseAlpha = {{dev::D3DRS_ALPHABLENDENABLE, 1},
                              {dev::D3DRS_DESTBLEND, dev::D3DBLEND_SRCALPHA},
                              {dev::D3DRS_SRCBLEND, dev::D3DBLEND_INVSRCALPHA}};
const States kOff = {{dev::D3DRS_ALPHABLENDENABLE, 0},
                     {dev::D3DRS_DESTBLEND, dev::D3DBLEND_ZERO},
                     {dev::D3DRS_SRCBLEND, dev::D3DBLEND_ONE}};

// Mode number: what it writes in the current, kadrun and fendro editions. The earlier editions' 4
// to 6 are the current 6 to 8; every number past an edition's modes switches blending off.
struct Mode {
    int number;
    const States* writes[3];
};
const Mode kModes[] = {
    {0, {&kAlpha, &kAlpha, &kAlpha}},
    {1, {&kAdd, &kAdd, &kAdd}},
    {2, {&kDarken, &kDarken, &kDarken}},
    {3, {&kMultiply, &kMultiply, &kMultiply}},
    {4, {&kMultiplyWithFactor, &kSeparateAlpha, &kSeparateAlpha}},
    {5, {&kAlpha, &kAddJoinedAlpha, &kAddJoinedAlpha}},
    {6, {&kSeparateAlpha, &kReverseAlpha, &kReverseAlpha}},
    {7, {&kAddJoinedAlpha, &kOff, &kOff}},
    {8, {&kReverseAlpha, &kOff, &kOff}},
    {9, {&kOff, &kOff, &kOff}},
    {-1, {&kOff, &kOff, &kOff}},
    {1000, {&kOff, &kOff, &kOff}},
};

constexpr uint32_t kMarker = 0x5A5A0000u;
constexpr uint32_t kStages = 2;

class BlendModes : public RendererTest {
protected:
    void Mark() {
        dev::Device& d = *r.GetDevice();
        for (uint32_t s = 0; s < dev::kRenderStateCount; ++s) d.SetRenderState(s, kMarker + s);
        for (uint32_t stage = 0; stage < kStages; ++stage)
            for (uint32_t t = 0; t < dev::kStageStateCount; ++t)
                d.SetTextureStageState(stage, t, kMarker + 64 * stage + t);
        d.SetTexture(1, r.TextureEntry(1)->texture);
    }
    // The render states that no longer hold their markers.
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

TEST_F(BlendModes, EachModeNumberWritesItsRowsRenderStates) {
    Start(4, 4);
    MakeTexture(1, 1, 1, [](int, int) { return 0xFFFFFFFFu; });
    for (const Mode& m : kModes) {
        SCOPED_TRACE(std::string(kEditionName[kEdition]) + " edition, mode " + std::to_string(m.number));
        Mark();
        EXPECT_EQ(r.SetBlendMode(m.number), 0);
        EXPECT_EQ(Written(), *m.writes[kEdition]);
        if (!edition::rules.blendStageWrites) {
            EXPECT_TRUE(StagesUntouched());
        }
    }
}

// Mode 5 over black: the current edition selects the vertex colour (the white corners) with the
// texture's alpha; the earlier editions keep the set-up's stage 0, texel times vertex colour, and
// add it, so the texel itself shows.
TEST_F(BlendModes, ModeFiveOverBlack) {
    Start(4, 4);
    MakeTexture(1, 1, 1, [](int, int) { return 0xFF204080u; });
    uint32_t v = 0;
    r.GetDevice()->GetTextureStageState(0, dev::D3DTSS_COLOROP, &v);
    EXPECT_EQ(v, static_cast<uint32_t>(dev::D3DTOP_MODULATE)) << "the device's set-up";
    r.SetBlendMode(5);
    r.ClearTarget(0xFF000000u);
    ASSERT_EQ(r.DrawRegion(1, 1, 1, 0, 0, 1, 1, 0), 0);
    const uint32_t want[] = {0xFFFFFFu, 0x204080u, 0x204080u};
    EXPECT_EQ(Pixel(1, 1) & 0xFFFFFF, want[kEdition]) << kEditionName[kEdition];
    EXPECT_EQ(Pixel(2, 2) & 0xFFFFFF, 0u);
}

}  // namespace
