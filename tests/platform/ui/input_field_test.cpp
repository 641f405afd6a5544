/*
 * Drives an InputField with taps, text and keys sent through the fixture's event system, and
 * checks the stored text, the label, the focus and the end-of-edit notifications. FieldFixture
 * sets a limit of five characters and collects what onEndEdit reports in `ended`. Typing reaches
 * the field only while it is focused, so the typing tests tap it first.
 */
#include <gtest/gtest.h>

#include "platform/ui/input_field.h"
#include "ui_fixture.h"

using namespace engine;
using namespace testing_ui;

namespace {

struct FieldFixture : UIFixture {
    FieldFixture() {
        GameObject* o = Element("name", nullptr, {0, 0}, {600, 120});
        GameObject* label = Element("label", o, {0, 0}, {560, 100}, false);
        text = label->AddComponent<Text>();
        field = o->AddComponent<InputField>();
        field->textComponent = text;
        field->characterLimit = 5;
        // The listener holds `this`, so a fixture has to stay where it was built.
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    }
    InputField* field;
    Text* text;
    std::vector<std::string> ended;
};

TEST(InputField, AppliesItsCharacterLimitInCharacters) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    // The five letters kept of "Gülİzar" take seven bytes, so a limit counted in bytes would cut
    // sooner. The last literal is split after \x7f because the d is a hex digit and would be read
    // into the escape.
    const Case cases[] = {
        {"Ayşe", "Ayşe"},
        {"Gülİzar", "Gülİz"},    // two-byte letters count once each
        {"abcdefgh", "abcde"},
        {"a\tb\nc\x7f" "d", "abcd"},  // control characters never go in
    };
    for (const Case& c : cases) {
        FieldFixture f;
        f.Tap({270, 480});
        ASSERT_TRUE(f.field->isFocused());
        EXPECT_TRUE(f.events.wantsTextInput());
        f.events.SendText(c.typed);
        EXPECT_EQ(f.field->text(), c.kept) << c.typed;
        EXPECT_EQ(f.text->text, c.kept);
        // More typing at the limit changes nothing.
        if (DecodeUtf8(c.kept).size() == 5) {
            // Only the cases that end up full get here; "Ayşe" has four letters and would still
            // accept the x.
            f.events.SendText("x");
            EXPECT_EQ(f.field->text(), c.kept);
        }
    }
}

TEST(InputField, SetTextIsCutToTheLimitToo) {
    FieldFixture f;
    f.field->SetText("Çiçekler");
    EXPECT_EQ(f.field->text(), "Çiçek");
    EXPECT_TRUE(f.ended.empty()) << "setting the text is not an edit";
}

TEST(InputField, EnterOrATapElsewhereEndsTheEditOnce) {
    FieldFixture f;
    f.Tap({270, 480});
    f.events.SendText("Ece");
    f.events.SendKey(TextKey::Backspace);
    f.events.SendKey(TextKey::Enter);
    EXPECT_EQ(f.ended, (std::vector<std::string>{"Ec"}));
    EXPECT_FALSE(f.field->isFocused());
    EXPECT_FALSE(f.events.wantsTextInput());
    f.events.SendText("zzz");
    EXPECT_EQ(f.field->text(), "Ec") << "no typing into a field that is not focused";

    f.Tap({270, 480});
    f.events.SendText("m");
    f.Tap({270, 100});  // empty screen
    // The second edit carries on from the text left by the first, and each edit adds one entry.
    EXPECT_EQ(f.ended, (std::vector<std::string>{"Ec", "Ecm"}));
    EXPECT_FALSE(f.field->isFocused());
}

}  // namespace
