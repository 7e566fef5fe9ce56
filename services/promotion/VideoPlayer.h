#pragma once
// The tile's video player. The desktop has no video decoding: this stand-in takes a file or an
// http(s) source, reports it prepared a frame later, and while it plays shows a placeholder
// picture under TextureName(). Every step is logged.
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Texture2D;
}

class VideoPlayer {
  public:
    VideoPlayer();
    ~VideoPlayer();

    bool playOnAwake = false;

    // Sources: "file:///..." or an http(s) address; anything else is refused (logged, never
    // prepared). onPrepared runs on a later frame unless Stop or another Prepare came first.
    void Prepare(const std::string& source, std::function<void()> onPrepared);
    void Play();
    void Stop();

    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    const std::string& source() const { return source_; }
    // The placeholder picture's name for a raw image.
    const std::string& TextureName() const { return textureName_; }

  private:
    std::string source_;
    bool prepared_ = false;
    bool playing_ = false;
    int generation_ = 0;                  // raised by Stop: a preparation of an older one is dropped
    std::shared_ptr<VideoPlayer*> self_;  // weak copies go with posted preparations
    std::unique_ptr<engine::Texture2D> placeholder_;
    std::string textureName_;
};
