#include <cstdio>

#include "app/App.h"

namespace app {

// This build has no renderer yet: a windowed run says so and plays headless.
int RunWindowed(const Options& options) {
    std::fprintf(stderr, "botchase: this build has no window yet; running headless\n");
    Options headless = options;
    headless.headless = true;
    return RunHeadless(headless);
}

}  // namespace app
