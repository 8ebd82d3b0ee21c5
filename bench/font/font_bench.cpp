// Text rasterizing as games draw it every frame: a score line and a Japanese status line, glyphs
// already cached, and the first drawing of a font (glyphs rendered anew).
#include <benchmark/benchmark.h>

#include "platform/base/Text.h"
#include "platform/font/Font.h"

namespace pf = platform::font;

namespace {

void CachedLine(benchmark::State& state, const char* utf8, int height) {
    pf::Font* font = pf::OpenFont(platform::base::Utf8ToCp932("MS ゴシック"), height, 0, false);
    const std::string text = platform::base::Utf8ToCp932(utf8);
    pf::TextBitmap bitmap;
    pf::RenderText(font, text, &bitmap);
    for (auto _ : state) {
        pf::RenderText(font, text, &bitmap);
        benchmark::DoNotOptimize(bitmap.coverage.data());
    }
    pf::CloseFont(font);
}

void BM_ScoreLine(benchmark::State& state) { CachedLine(state, "SCORE 0001234500  HI 0009999900", 16); }
void BM_JapaneseLine(benchmark::State& state) { CachedLine(state, "スコア：１２３４５　ステージ３　のこり５", 24); }

void BM_FirstDrawOfAFont(benchmark::State& state) {
    const std::string face = platform::base::Utf8ToCp932("MS ゴシック");
    const std::string text = platform::base::Utf8ToCp932("スコア 12345");
    pf::TextBitmap bitmap;
    for (auto _ : state) {
        pf::Font* font = pf::OpenFont(face, 20, 0, false);
        pf::RenderText(font, text, &bitmap);
        pf::CloseFont(font);
    }
}

}  // namespace

BENCHMARK(BM_ScoreLine);
BENCHMARK(BM_JapaneseLine);
BENCHMARK(BM_FirstDrawOfAFont);
BENCHMARK_MAIN();
