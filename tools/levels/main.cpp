// levelgen: level plans in, level scenes out.
//
//   levelgen [--check] [--out DIR] PLAN...
//   levelgen [--check] --all PLAN_DIR --out DIR
//
// Every plan is checked first; a bad plan prints "file:line:column: message" and the program
// exits with 1. --check writes nothing; otherwise each scene goes to DIR/<plan name>.json.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/levels/Generator.h"
#include "tools/levels/PlanParser.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::cerr << "usage: levelgen [--check] [--out DIR] PLAN...\n"
                 "       levelgen [--check] --all PLAN_DIR --out DIR\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    fs::path out;
    std::vector<fs::path> plans;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--check") {
            check = true;
        } else if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--all" && i + 1 < argc) {
            fs::path dir = argv[++i];
            std::error_code ec;
            std::vector<fs::path> found;
            for (const auto& e : fs::directory_iterator(dir, ec))
                if (e.path().extension() == ".level") found.push_back(e.path());
            if (ec) {
                std::cerr << dir.string() << ": " << ec.message() << "\n";
                return 1;
            }
            std::sort(found.begin(), found.end());
            plans.insert(plans.end(), found.begin(), found.end());
        } else if (!a.empty() && a[0] == '-') {
            return Usage();
        } else {
            plans.emplace_back(a);
        }
    }
    if (plans.empty() || (!check && out.empty())) return Usage();

    int failed = 0;
    for (const fs::path& p : plans) {
        try {
            if (check) {
                levelgen::GenerateScene(levelgen::LoadPlan(p));
                std::cout << p.string() << ": ok\n";
            } else {
                std::cout << levelgen::GenerateFile(p, out).string() << "\n";
            }
        } catch (const levelgen::PlanError& e) {
            std::cerr << e.what() << "\n";
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
