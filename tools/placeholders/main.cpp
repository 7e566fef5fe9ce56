// botchase_placeholders: writes the placeholder pictures and sounds a manifest lists.
//   botchase_placeholders [--manifest FILE] [--out CONTENT_DIR] [--force]
// Files that already exist are kept unless --force, so committed placeholders stay stable.
// Every file written is read back through the engine's own loaders.
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Pictures.h"
#include "Synth.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Samples a second, given to both the synthesis and the encoder: if the two differed, sounds would
// play at another pitch and length.
constexpr int kRate = 22050;

// 32-bit FNV-1a over the name, used as the seed of a sound. The same name gives the same seed on
// every run, which std::hash does not promise, and the cast to uint8_t gives equal results whether
// char is signed or not.
uint32_t Hash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (char c : s)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

// A missing, non-array or too short value gives the fallback, and three numbers mean opaque: [1,
// 0.5, 0] gets alpha 1. An entry that is not a number makes get throw.
engine::Color ReadColor(const Json& j, engine::Color fallback) {
    if (!j.is_array() || j.size() < 3) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.f};
}

// Keys left out of the recipe keep the defaults of SoundRecipe, since each field is passed as its
// own fallback. A key of the wrong type throws instead of falling back.
bool WriteSound(const fs::path& file, const std::string& name, const Json& j) {
    placeholders::SoundRecipe s;
    s.kind = j.value("kind", s.kind);
    s.seconds = j.value("seconds", s.seconds);
    s.hertz = j.value("hertz", s.hertz);
    s.toHertz = j.value("toHertz", s.toHertz);
    s.volume = j.value("volume", s.volume);
    s.decay = j.value("decay", s.decay);
    if (j.contains("notes")) s.notes = j["notes"].get<std::vector<float>>();
    auto wav = placeholders::EncodeWav(placeholders::Synthesize(s, kRate, Hash(name)), kRate);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    std::string error;
    auto clip = engine::AudioClip::FromBytes(name, wav, error);
    if (!clip) {
        std::fprintf(stderr, "placeholders: %s does not read back: %s\n", file.c_str(), error.c_str());
        return false;
    }
    return true;
}

bool WritePicture(const fs::path& file, const Json& j) {
    placeholders::PictureRecipe p;
    p.shape = j.value("shape", p.shape);
    p.size = j.value("size", p.size);
    // A missing key yields a null Json, which ReadColor turns into the recipe's default.
    p.color = ReadColor(j.value("color", Json()), p.color);
    p.accent = ReadColor(j.value("accent", Json()), p.accent);
    p.eyes = j.value("eyes", p.eyes);
    p.mouth = j.value("mouth", p.mouth);
    p.mark = j.value("mark", p.mark);
    p.glyph = j.value("glyph", p.glyph);
    auto px = placeholders::Draw(p);
    if (!stbi_write_png(file.c_str(), p.size, p.size, 4, px.data(), p.size * 4)) {
        std::fprintf(stderr, "placeholders: cannot write %s\n", file.c_str());
        return false;
    }
    std::string error;
    // Reads the PNG back from disk, so it must come after the write.
    if (!engine::Texture2D::FromFile(file.string(), {}, error)) {
        std::fprintf(stderr, "placeholders: %s does not read back: %s\n", file.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // __FILE__ is fixed at compile time, so the default manifest is the one beside this source
    // file; out is relative to the working directory.
    fs::path manifest = fs::path(__FILE__).parent_path() / "manifest.json";
    fs::path out = "content";
    bool force = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--manifest" && i + 1 < argc)
            manifest = argv[++i];
        else if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--force")
            force = true;
        else {
            // An option that needs a value but comes last, such as a closing --out, also ends
            // here.
            std::fprintf(stderr, "usage: botchase_placeholders [--manifest FILE] [--out DIR] [--force]\n");
            return 2;
        }
    }
    std::ifstream in(manifest);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad text gives a discarded value. A manifest that cannot be opened
    // leaves the text empty, which fails to parse and exits with 2 as well.
    Json m = Json::parse(text.str(), nullptr, false);
    if (m.is_discarded() || !m.is_object()) {
        std::fprintf(stderr, "placeholders: %s is not a JSON object\n", manifest.c_str());
        return 2;
    }
    int written = 0, kept = 0, failed = 0;
    // Runs one section of the manifest through its writer and keeps the counts; a missing section
    // is no error. The key is the path without extension: "ui/coin" under pictures becomes
    // content/ui/coin.png by default.
    auto each = [&](const char* section, const char* ext, auto write) {
        if (!m.contains(section)) return;
        for (auto& [path, recipe] : m[section].items()) {
            // Refuses two dots anywhere in the key, even inside a name such as "a..b", and counts
            // it as a failure, so the exit code is 1.
            if (path.find("..") != std::string::npos) {
                std::fprintf(stderr, "placeholders: %s leaves the content folder; skipped\n", path.c_str());
                ++failed;
                continue;
            }
            fs::path file = out / (path + ext);
            // Checked before the recipe is read, so editing a recipe has no effect on an existing
            // file without --force.
            if (!force && fs::exists(file)) {
                ++kept;
                continue;
            }
            // Opening a file for writing does not create its folders.
            fs::create_directories(file.parent_path());
            if (write(file, path, recipe))
                ++written;
            else
                ++failed;
        }
    };
    each("sounds", ".wav",
         [](const fs::path& f, const std::string& p, const Json& s) { return WriteSound(f, p, s); });
    each("pictures", ".png",
         [](const fs::path& f, const std::string&, const Json& s) { return WritePicture(f, s); });
    std::printf("placeholders: %d written, %d kept, %d failed (into %s)\n", written, kept, failed,
                out.c_str());
    return failed ? 1 : 0;
}
