// The saucer program's blend table: seven modes written as render states alone, every texture
// stage left as the device's set-up left it.
#include <map>
#include <vector>

#include "tests/library/renderer/RendererFixture.h"

namespace {

namespace dev = platform::device;
using States = std::map<uint32_t, uint32_t>;

constexpr uint32_t kUntouched = 0xBADu;

// Every render state a blend mode of any edition writes.
const std::vector<uint32_t> kBlendStates = {
    dev::D3DRS_ALPHABLENDENABLE, dev::D3DRS_SRCBLEND,       dev::D3DRS_DESTBLEND,
    dev::D3DRS_BLENDOP,          dev::D3DRS_TEXTUREFACTOR,  dev::D3DRS_SEPARATEALPHABLENDENABLE,
    dev::D3DRS_SRCBLENDALPHA,    dev::D3DRS_DESTBLENDALPHA,
};
// And every texture-stage state.
const std::vector<std::pair<uint32_t, uint32_t>> kStageStates = {
    {0, dev::D3DTSS_COLOROP},   {0, dev::D3DTSS_COLORARG1}, {0, dev::D3DTSS_COLORARG2}, {0, dev::D3DTSS_ALPHAOP},
    {0, dev::D3DTSS_ALPHAARG1}, {0, dev::D3DTSS_ALPHAARG2}, {1, dev::D3DTSS_COLOROP},   {1, dev::D3DTSS_COLORARG1},
    {1, dev::D3DTSS_COLORARG2}, {1, dev::D3DTSS_ALPHAOP},   {1, dev::D3DTSS_ALPHAARG1},
};

const States kAlpha = {{dev::D3DRS_ALPHABLENDENABLE, 1},
                       {dev::D3DRS_DESTBLEND, dev::D3DBLEND_INVSRCALPHA},
                       {dev::D3DRS_SRCBLEND, dev::D3DBLEND_SRCALPHA}};
const States kAdd = {{dev::D3DRS_ALPHABLENDENABLE, 1},
                     {dev::D3DRS_DESTBLEND, dev::D3DBLEND_ONE},
                     {dev::D3DRS_SRCBLEND, dev::D3DBLEND_SRCALPHA}};
const States kOff = {{dev::D3DRS_ALPHABLENDENABLE, 0},
                     {dev::D3DRS_DESTBLEND, dev::D3DBLEND_ZERO},
                     {dev::D3DRS_SRCBLEND, dev::D3DBLEND_ONE}};

TEST_F(RendererTest, SevenModesOfRenderStatesAlone) {
    Start(4, 4);
    dev::Device& d = *r.GetDevice();
    struct Case {
        int mode;
        States writes;
    } cases[] = {
        {0, kAlpha},
        {1, kAdd},
        {2,
         {{dev::D3DRS_ALPHABLENDENABLE, 1},
          {dev::D3DRS_DESTBLEND, dev::D3DBLEND_INVSRCCOLOR},
          {dev::D3DRS_SRCBLEND, dev::D3DBLEND_ZERO}}},
        {3,
         {{dev::D3DRS_ALPHABLENDENABLE, 1},
          {dev::D3DRS_DESTBLEND, dev::D3DBLEND_SRCCOLOR},
          {dev::D3DRS_SRCBLEND, dev::D3DBLEND_ZERO},
          {dev::D3DRS_BLENDOP, dev::D3DBLENDOP_ADD}}},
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
        {7, kOff},
        {8, kOff},
        {9, kOff},
        {-1, kOff},
    };
    for (const Case& c : cases) {
        for (uint32_t s : kBlendStates) d.SetRenderState(s, kUntouched);
        for (auto [stage, type] : kStageStates) d.SetTextureStageState(stage, type, kUntouched);
        ASSERT_EQ(r.SetBlendMode(c.mode), 0);
        for (uint32_t s : kBlendStates) {
            uint32_t v = 0;
            d.GetRenderState(s, &v);
            auto it = c.writes.find(s);
            EXPECT_EQ(v, it == c.writes.end() ? kUntouched : it->second) << "mode " << c.mode << " state " << s;
        }
        for (auto [stage, type] : kStageStates) {
            uint32_t v = 0;
            d.GetTextureStageState(stage, type, &v);
            EXPECT_EQ(v, kUntouched) << "mode " << c.mode << " stage " << stage << " state " << type;
        }
    }
}

// The device's set-up leaves stage 0 multiplying texture and vertex colour; no mode changes it, so
// a texel keeps its colour under the additive mode after the mode that in the current library
// selects the vertex colour alone.
TEST_F(RendererTest, TextureStagesKeepTheSetUp) {
    Start(4, 4);
    MakeTexture(1, 1, 1, [](int, int) { return 0xFF204080u; });
    uint32_t v = 0;
    r.GetDevice()->GetTextureStageState(0, dev::D3DTSS_COLOROP, &v);
    EXPECT_EQ(v, static_cast<uint32_t>(dev::D3DTOP_MODULATE));
    r.SetBlendMode(5);
    r.ClearTarget(0xFF000000u);
    ASSERT_EQ(r.DrawRegion(1, 1, 1, 0, 0, 1, 1, 0), 0);
    EXPECT_EQ(Pixel(1, 1) & 0xFFFFFF, 0x204080u);  // added over black: the texel itself
    EXPECT_EQ(Pixel(2, 2) & 0xFFFFFF, 0u);
}

}  // namespace
