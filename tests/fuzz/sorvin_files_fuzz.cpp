// Sorvin's score file and its four stage files, read by the game's own loaders. The first byte
// gives the score file's length (0..40), those bytes follow; the rest is cut into the four stages.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "library/Globals.h"
#include "GameState.h"
#include "HighScores.h"
#include "library/files/FileIOManagement.h"
#include "Rand.h"
#include "StageMap.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mkdir("data", 0700);
    TheFileTable = new FileIOManagement();
    Random = new MT19937();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    fuzz::PutFile("score.dat", in.Bytes(in.Byte() % 41));
    const size_t quarter = (in.Left() + 3) / 4;
    for (int n = 1; n <= 4; ++n) fuzz::PutFile(("data/stage" + std::to_string(n) + ".dat").c_str(), in.Bytes(quarter));
    for (int32_t& entry : HighScoreTable) entry = 0;
    LoadScores();
    for (int32_t entry : HighScoreTable)
        if (entry < 0 || entry > kScoreLimit) std::abort();
    if (!LoadStages()) std::abort();
    TheStageMap.ChooseStage();
    return 0;
}
