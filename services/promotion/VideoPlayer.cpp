#include "services/promotion/VideoPlayer.h"

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/render/Texture.h"
#include "engine/uirender/UiTextures.h"
#include "services/promotion/PromotionConfig.h"

namespace {
int g_players = 0;
}

VideoPlayer::VideoPlayer()
    : self_(std::make_shared<VideoPlayer*>(this)),
      placeholder_(engine::Texture2D::Solid("video placeholder", engine::Color(0.15f, 0.2f, 0.35f, 1.f), 16)),
      textureName_("video:" + std::to_string(++g_players)) {
    engine::uirender::UiTextures::Put(textureName_, placeholder_.get());
}

VideoPlayer::~VideoPlayer() {
    engine::uirender::UiTextures::Remove(textureName_);
}

void VideoPlayer::Prepare(const std::string& source, std::function<void()> onPrepared) {
    Stop();
    if (!source.starts_with("file:///") && !IsWebAddress(source)) {
        engine::Log::Warning("VideoPlayer: refused the source ", source);
        return;
    }
    source_ = source;
    engine::Log::Info("VideoPlayer: preparing ", source_);
    engine::MainThread::Post(
        [weak = std::weak_ptr(self_), generation = generation_, onPrepared = std::move(onPrepared)] {
            std::shared_ptr<VideoPlayer*> alive = weak.lock();
            if (!alive || (*alive)->generation_ != generation) return;
            VideoPlayer* self = *alive;
            self->prepared_ = true;
            engine::Log::Info("VideoPlayer: prepared ", self->source_);
            if (self->playOnAwake) self->Play();
            if (onPrepared) onPrepared();
        });
}

void VideoPlayer::Play() {
    if (!prepared_ || playing_) return;
    playing_ = true;
    engine::Log::Info("VideoPlayer: playing ", source_);
}

void VideoPlayer::Stop() {
    ++generation_;
    if (playing_) engine::Log::Info("VideoPlayer: stopped ", source_);
    playing_ = false;
    prepared_ = false;
}
