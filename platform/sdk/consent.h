// The consent service: the user's consent status, kept in the stored
// settings under "ConsentStatus" (absent: rules do not apply), and its two
// screens. The windowed game's UI draws whichever screen is open and closes
// it; headless runs only count the requests.
#pragma once

namespace engine {

enum class ConsentStatus { NotSet = 0, RulesApply = 1, RulesDoNotApply = 2, Undetermined = 3 };
enum class ConsentScreen { None, Consent, Prompt };

class Consent {
public:
    static constexpr const char* kStatusKey = "ConsentStatus";
    static constexpr int kPrivacyPrompt = 2;  // the prompt index of the privacy screen

    static ConsentStatus status();
    static void SetStatus(ConsentStatus status);

    static void Show();
    static void ShowPrompt(int index);
    static ConsentScreen screen();
    static int promptIndex();  // of the open prompt, −1 when none
    static void Close();       // the UI's close button

    static int showCount();
    static int promptCount();

    static void SetWindowed(bool windowed);
    static void Reset();
};

}  // namespace engine
