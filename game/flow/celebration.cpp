#include "game/flow/celebration.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/common/show.h"
#include "game/flow/rewarding_system.h"
#include "game/persistence/stored_keys.h"
#include "game/runners/level_end_kiss.h"
#include "game/settings/sfx_manager.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/storage/stored_settings.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game {

namespace {

constexpr float kGravity = -1400, kDrag = 0.6f;  // reference units per second squared; air drag per second

void Play(int sfx) {
    if (SfxManager* s = SfxManager::Instance()) s->PlaySFX(sfx);
}

int NumberIn(const engine::Text* t) {
    if (!t) return 0;
    try {
        return std::stoi(t->text);
    } catch (...) {
        return 0;
    }
}

}  // namespace

void Celebration::PlayWin() {
    Play(SfxManager::kWinSfx);
    ThrowConfetti();
    StartSequence(Banner(winBanner, kBannerSeconds));
}

void Celebration::PlayLoss() {
    Play(SfxManager::kLossSfx);
    StartSequence(Banner(lossBanner, kLossBannerSeconds));
}

engine::Sequence Celebration::Banner(engine::GameObject* banner, float seconds) {
    SetShown(banner, true);
    co_await engine::WaitSeconds{seconds};
    SetShown(banner, false);
}

void Celebration::ThrowConfetti() {
    if (!confetti) return;
    SetShown(confetti, true);
    confettiAge_ = 0;
    pieces_.clear();
    // Two fountains from the lower corners, thrown up and inward. The
    // pieces are the holder's children, made by the scene. The draws come
    // from the shared generator, so a headless run repeats.
    int k = 0;
    for (engine::Transform* child : confetti->transform()->children()) {
        auto* rect = child->gameObject()->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        float side = (k++ % 2 == 0) ? -1.0f : 1.0f;
        Piece p;
        p.rect = rect;
        p.position = {side * 520, -900};
        float speed = engine::Random::Range(1500.0f, 2300.0f);
        float angle = engine::Random::Range(60.0f, 85.0f) * 3.14159265f / 180;
        p.velocity = {-side * speed * std::cos(angle), speed * std::sin(angle)};
        p.flutter = engine::Random::Range(0.0f, 6.28f);
        rect->SetAnchoredPosition(p.position);
        pieces_.push_back(p);
    }
}

void Celebration::Update() {
    float dt = engine::Time::deltaTime();
    if (!finished_ && playerKiss && (playerKiss->wonAtLine || playerKiss->lostAtLine)) {
        finished_ = true;
        if (playerKiss->wonAtLine)
            PlayWin();
        else
            PlayLoss();
    }
    if (!pieces_.empty()) {
        confettiAge_ += dt;
        for (Piece& p : pieces_) {
            p.velocity.y += kGravity * dt;
            p.velocity = p.velocity * std::max(0.0f, 1 - kDrag * dt);
            p.position = p.position + p.velocity * dt;
            p.flutter += 9 * dt;
            p.rect->SetAnchoredPosition({p.position.x + 30 * std::sin(p.flutter), p.position.y});
            // Turning over as it falls: its width swings.
            engine::Transform* t = p.rect->transform();
            t->localScale = {std::fabs(std::cos(p.flutter)) * 0.8f + 0.2f, 1, 1};
        }
        if (confettiAge_ >= kConfettiSeconds) {
            pieces_.clear();
            SetShown(confetti, false);
        }
    }
    // The result panels show the reward once, the frame they appear; the
    // count starts from there.
    if (!counted_) {
        bool complete = levelCompleted && levelCompleted->activeInHierarchy();
        bool fail = levelFail && levelFail->activeInHierarchy();
        if (complete || fail) {
            counted_ = true;
            StartSequence(CountReward(complete ? completeAmount : failAmount));
        }
    }
}

engine::Sequence Celebration::CountReward(engine::Text* amount) {
    // The panel computes its reward in the same step that shows it.
    co_await engine::NextFrame{};
    int reward = rewardingSystem ? static_cast<int>(rewardingSystem->diamondCount) : NumberIn(amount);
    int walletFrom = NumberIn(walletText);
    if (amount) amount->SetText("0");
    co_await engine::WaitSeconds{kCountDelay};
    // The reward counts up on the panel...
    int ticks = 0;
    for (float t = 0; t < kCountSeconds; t += engine::Time::deltaTime()) {
        float f = t / kCountSeconds;
        if (amount) amount->SetText(std::to_string(static_cast<int>(std::lround(reward * f))));
        if (f * kCoinSounds >= ticks) {
            Play(SfxManager::kCoinSfx);
            ++ticks;
        }
        co_await engine::NextFrame{};
    }
    if (amount) amount->SetText(std::to_string(reward));
    // ...then flows into the wallet, which ends on the stored total.
    const int storedTotal = StoredKeys::Read(engine::StoredSettings::Shared(), StoredKeys::DiamondCount);
    ticks = 0;
    for (float t = 0; t < kWalletSeconds; t += engine::Time::deltaTime()) {
        float f = t / kWalletSeconds;
        if (walletText)
            walletText->SetText(
                std::to_string(walletFrom + static_cast<int>(std::lround((storedTotal - walletFrom) * f))));
        if (f * kCoinSounds / 2 >= ticks) {
            Play(SfxManager::kCoinSfx);
            ++ticks;
        }
        co_await engine::NextFrame{};
    }
    if (walletText) walletText->SetText(std::to_string(storedTotal));
}

}  // namespace game
