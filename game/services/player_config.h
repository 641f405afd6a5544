// The remote A/B record. Its field names are the remote keys; every field
// starts at 0 or empty, and 0 selects the default variant.
#pragma once

#include <string>

namespace game {

struct PlayerConfig {
    std::string ab_experiment_group;
    int interstitialStartLevel = 0;
    float interstitialTimer = 0;
    int bouquet = 0;
    int introvid = 0;
    int flower = 0;
    int bonus = 0;
    int obstacle = 0;
    int fever = 0;

    template <class V>
    void Visit(V& v) {
        v("ab_experiment_group", ab_experiment_group);
        v("interstitialStartLevel", interstitialStartLevel);
        v("interstitialTimer", interstitialTimer);
        v("bouquet", bouquet);
        v("introvid", introvid);
        v("flower", flower);
        v("bonus", bonus);
        v("obstacle", obstacle);
        v("fever", fever);
    }
};

}  // namespace game
