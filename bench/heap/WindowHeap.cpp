// The game in its window as botchase runs it, with the heap counter in place of operator new;
// at the end it prints the game's own heap peak. It takes the game's flags (botchase --help).
// The software renderer's shader compiler allocates through the same operator new, so the
// figure is an upper bound of the game's own.
#include <cstdio>
#include <string>

#include "app/App.h"
#include "bench/heap/HeapCounter.h"

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "bench_window_heap: %s\n",
                     error == "help" ? "takes botchase's flags" : error.c_str());
        return 2;
    }
    const int result = app::RunWindowed(options);
    std::printf("the game's own heap peak windowed: %.1f MB\n",
                static_cast<double>(heap::PeakBytes()) / (1024.0 * 1024.0));
    return result;
}
