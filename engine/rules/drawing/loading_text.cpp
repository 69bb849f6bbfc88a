/*
 * Marks loading as started and presents the loading text in white at (100, 100) on a black
 * surface.
 */
#include "rules/drawing/loading_text.h"

namespace ondrel::engine {

void ShowLoadingText(EngineState& s) {
    s.loadingstarted = true;
    s.platform->Clear(kBlack);
    s.platform->DrawText(s.tahoma, 100, 100, kLoadingText, kWhite, kBlack);
    s.platform->Present();
}

}  // namespace ondrel::engine
