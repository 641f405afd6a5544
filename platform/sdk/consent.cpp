/*
 * Keeps the consent status in the stored settings and the open screen in memory. Requests to show
 * a screen are counted in both kinds of run, but open one only after SetWindowed(true). One screen
 * is open at a time, so a new request replaces the one before it.
 */
#include "platform/sdk/consent.h"

#include "platform/storage/stored_settings.h"

namespace engine {

namespace {
struct ConsentState {
    bool windowed = false;
    ConsentScreen screen = ConsentScreen::None;
    int promptIndex = -1;
    int shows = 0, prompts = 0;
};
ConsentState gState;
}  // namespace

ConsentStatus Consent::status() {
    int stored = StoredSettings::Shared().GetInt(kStatusKey, static_cast<int>(ConsentStatus::RulesDoNotApply));
    // A value outside the four known ones cannot be trusted either way.
    if (stored < 0 || stored > 3) return ConsentStatus::Undetermined;
    return static_cast<ConsentStatus>(stored);
}

void Consent::SetStatus(ConsentStatus status) { StoredSettings::Shared().SetInt(kStatusKey, static_cast<int>(status)); }

void Consent::Show() {
    ++gState.shows;
    if (gState.windowed) gState.screen = ConsentScreen::Consent, gState.promptIndex = -1;
}

// A negative index is counted but opens nothing, which keeps −1 free to mean that no prompt is
// open.
void Consent::ShowPrompt(int index) {
    ++gState.prompts;
    if (gState.windowed && index >= 0) gState.screen = ConsentScreen::Prompt, gState.promptIndex = index;
}

ConsentScreen Consent::screen() { return gState.screen; }
int Consent::promptIndex() { return gState.screen == ConsentScreen::Prompt ? gState.promptIndex : -1; }
void Consent::Close() { gState.screen = ConsentScreen::None, gState.promptIndex = -1; }
int Consent::showCount() { return gState.shows; }
int Consent::promptCount() { return gState.prompts; }
void Consent::SetWindowed(bool windowed) { gState.windowed = windowed; }
// Clears the counts and the windowed switch, but not the stored status.
void Consent::Reset() { gState = ConsentState{}; }

}  // namespace engine
