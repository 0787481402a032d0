// The numeric edit and spin fields in a dialog of their own, the robot
// typing: accepted characters, the range check at focus loss, rewriting the
// text, Enter, and the up-down control of a spin field.

#include "toolkit/dialogs/numeric_edit.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "platform/controls/common_controls_api.h"
#include "platform/controls/controls_api.h"
#include "platform/dialogs/dialog_api.h"
#include "platform/dialogs/dialog_template.h"
#include "platform/message_box.h"
#include "platform/robot/finder.h"
#include "toolkit/dialogs/control_atoms.h"
#include "toolkit/dialogs/dialog_hooks.h"
#include "toolkit/dialogs/dialog_procedure.h"
#include "toolkit/dialogs/dialog_table.h"
#include "toolkit/dialogs/field_record.h"
#include "window_test_support.h"

namespace tk {
namespace {

using win::robot::Script;

enum : int {
    kRanged = 101,     // REALEDIT, range 0..100
    kInteger = 102,    // INTEGEREDIT
    kDouble = 103,     // DOUBLEEDIT
    kSpin = 104,       // INTEGERSPIN
    kFormatted = 105,  // REALEDIT "(F8.2)", no range
    kWhole = 106,      // INTEGEREDIT, range 0..2147483647
    kFromOne = 107,    // INTEGERSPIN, range 1..100, steps 1 and 5 from 0
    kOther = 110,      // a push button other than OK and Cancel
};

std::vector<int> commands;
int beepsBefore = 0;
std::vector<win::HWND> deltaBuddies;
std::vector<double> fromOneSteps;  // the numbers kFromOne's steps reached

win::INT_PTR dialogProcedure(win::HWND h, win::UINT msg, win::WPARAM wp, win::LPARAM lp) {
    if (msg == win::WM_INITDIALOG) {
        FieldRecord* ranged = fieldRecordOf(win::GetDlgItem(h, kRanged));
        ranged->minimum = 0.0;
        ranged->maximum = 100.0;
        fieldRecordOf(win::GetDlgItem(h, kFormatted))->formatText = "(F8.2)";
        FieldRecord* whole = fieldRecordOf(win::GetDlgItem(h, kWhole));
        whole->minimum = 0.0;
        whole->maximum = 2147483647.0;
        FieldRecord* fromOne = fieldRecordOf(win::GetDlgItem(h, kFromOne));
        fromOne->minimum = 1.0;
        fromOne->maximum = 100.0;
        fromOne->smallStep = 1.0;
        fromOne->largeStep = 5.0;
        return win::TRUE;
    }
    if (msg == win::WM_COMMAND && win::HIWORD(wp) == 0) {
        commands.push_back(win::LOWORD(wp));
        return win::TRUE;
    }
    if (msg == win::WM_NOTIFY) {
        const auto* n = reinterpret_cast<const win::NMHDR*>(lp);
        if (n->code == win::UDN_DELTAPOS)
            deltaBuddies.push_back(reinterpret_cast<win::HWND>(
                win::SendMessageA(n->hwndFrom, win::UDM_GETBUDDY, 0, 0)));
        // The dialog manager's procedure steps the field.
        const win::INT_PTR r = DialogProcedure(h, msg, wp, lp);
        if (n->code == win::UDN_DELTAPOS && deltaBuddies.back() == win::GetDlgItem(h, kFromOne))
            fromOneSteps.push_back(fieldRecordOf(deltaBuddies.back())->value);
        return r;
    }
    return win::FALSE;
}

std::vector<win::BYTE> dialogTemplate() {
    using win::dialogs::TemplateItem;
    win::dialogs::DialogTemplate t;
    t.style =
        win::WS_POPUP | win::WS_CAPTION | win::DS_MODALFRAME | win::DS_SETFONT | win::WS_VISIBLE;
    t.hasFont = true;
    t.caption = "Numbers";
    t.cx = 200;
    t.cy = 120;
    auto item = [](const char* cls, int id, int y, win::DWORD style, const char* text = "") {
        TemplateItem it;
        it.className = cls;
        it.id = id;
        it.text = text;
        it.style = win::WS_CHILD | win::WS_VISIBLE | win::WS_TABSTOP | style;
        it.x = 10;
        it.y = y;
        it.cx = 80;
        it.cy = 12;
        return it;
    };
    t.items = {item("REALEDIT", kRanged, 5, win::WS_BORDER, "50"),
               item("INTEGEREDIT", kInteger, 20, win::WS_BORDER, "7"),
               item("DOUBLEEDIT", kDouble, 35, win::WS_BORDER),
               item("INTEGERSPIN", kSpin, 50, win::WS_BORDER, "-3"),
               item("REALEDIT", kFormatted, 65, win::WS_BORDER, "1.5"),
               item("INTEGEREDIT", kWhole, 5, win::WS_BORDER, "9"),
               item("INTEGERSPIN", kFromOne, 20, win::WS_BORDER, "24"),
               item("Button", win::IDOK, 85, win::BS_DEFPUSHBUTTON, "OK"),
               item("Button", kOther, 100, win::BS_PUSHBUTTON, "Other"),
               item("Button", win::IDCANCEL, 85, win::BS_PUSHBUTTON, "Cancel")};
    for (std::size_t k : {std::size_t{5}, std::size_t{6}, t.items.size() - 2, t.items.size() - 1})
        t.items[k].x = 100;
    return win::dialogs::buildTemplate(t);
}

class NumericEditTest : public test::WindowTest {
  protected:
    void SetUp() override {
        test::WindowTest::SetUp();
        win::testing::resetMessageBoxes();
        fieldValidation() = FieldValidationState{};
        commands.clear();
        deltaBuddies.clear();
        fromOneSteps.clear();
        NumericEditClassesRegister();
        ControlAtomsEnsure();
    }
    void TearDown() override {
        fieldValidation() = FieldValidationState{};
        win::testing::resetMessageBoxes();
        test::WindowTest::TearDown();
    }
    // Runs the dialog modally while the robot plays the script, then closes it.
    void run(Script s) {
        s.steps.push_front([] { ASSERT_TRUE(dialog()) << "the dialog never opened"; });
        s.check([] { win::EndDialog(dialog(), 0); });
        win::robot::play(std::move(s));
        const auto bytes = dialogTemplate();
        EXPECT_NE(win::DialogBoxIndirectParamA(nullptr, bytes.data(), nullptr, dialogProcedure, 0),
                  -1);
    }
    static win::HWND dialog() { return win::robot::findTopLevelByClass("#32770"); }
    static win::HWND item(int id) { return win::GetDlgItem(dialog(), id); }
    static std::string text(int id) { return win::robot::windowText(item(id)); }
    static void setText(int id, const char* t) { win::SetWindowTextA(item(id), t); }
    static int focused() { return win::GetDlgCtrlID(win::GetFocus()); }
    // The field focused and holding `t` as typed: modified, not yet left.
    static void typeInto(int id, const char* t) {
        win::SetFocus(item(id));
        ASSERT_EQ(focused(), id);
        setText(id, t);
        win::SendMessageA(item(id), win::EM_SETMODIFY, win::TRUE, 0);
    }
    static FieldRecord& record(int id) { return *fieldRecordOf(item(id)); }
    // A field refusing to be left says why in a box; its answer is queued
    // before the step that leaves the field.
    static void forgetBoxesAndAnswerNext() {
        win::testing::resetMessageBoxes();
        win::testing::queueMessageBoxAnswer(win::IDOK);
    }
    static void expectToldOnce(const std::string& told) {
        ASSERT_EQ(win::testing::messageBoxes().size(), 1u) << told;
        EXPECT_EQ(win::testing::lastMessageBox()->text, told);
    }
    static bool wholeTextSelected(int id) {
        win::DWORD start = 0, end = 0;
        win::SendMessageA(item(id), win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&start),
                          reinterpret_cast<win::LPARAM>(&end));
        return start == 0 && end == text(id).size();
    }
};

TEST_F(NumericEditTest, OnlyCharactersOfANumberGetThrough) {
    struct Case {
        int id;
        char typed;
        const char* shown;  // after typing into "1"
    };
    const Case cases[] = {
        {kInteger, '5', "15"}, {kInteger, '-', "1-"}, {kInteger, 'x', "1"}, {kInteger, '.', "1"},
        {kInteger, 'e', "1"},  {kRanged, '.', "1."},  {kRanged, 'e', "1E"}, {kRanged, 'd', "1"},
        {kRanged, ',', "1"},   {kDouble, 'd', "1D"},  {kDouble, 'e', "1E"}, {kDouble, '+', "1+"},
        {kSpin, 'E', "1"},     {kDouble, ' ', "1"},
    };
    Script s;
    s.check([&] {
        for (const Case& c : cases) {
            const int beeps = win::testing::beepCount();
            setText(c.id, "1");
            win::SendMessageA(item(c.id), win::EM_SETSEL, 1, 1);
            win::SendMessageA(item(c.id), win::WM_CHAR, static_cast<unsigned char>(c.typed), 0);
            EXPECT_EQ(text(c.id), c.shown) << c.id << " " << c.typed;
            const bool rejected = std::string(c.shown) == "1";
            EXPECT_EQ(win::testing::beepCount() - beeps, rejected ? 1 : 0) << c.id << c.typed;
        }
        // Ctrl+A selects everything and inserts nothing.
        setText(kDouble, "2.5");
        win::SendMessageA(item(kDouble), win::WM_CHAR, 1, 0);
        EXPECT_EQ(text(kDouble), "2.5");
        EXPECT_TRUE(wholeTextSelected(kDouble));
    });
    run(std::move(s));
}

TEST_F(NumericEditTest, AValueOutsideTheRangeKeepsTheFocusWithItsTextSelected) {
    Script s;
    s.check([] {
        ASSERT_EQ(focused(), kRanged);
        EXPECT_EQ(record(kRanged).value, 50.0);
        EXPECT_EQ(record(kRanged).smallStep, 1.0);
        setText(kRanged, "150");
        forgetBoxesAndAnswerNext();
    });
    s.key(win::VK_TAB).check([] {
        EXPECT_EQ(focused(), kRanged);
        EXPECT_TRUE(wholeTextSelected(kRanged));
        EXPECT_EQ(win::testing::beepCount(), 1);
        expectToldOnce("Please enter a number from 0 to 100 instead of \"150\"");
        setText(kRanged, "1.2.3");  // not a number: refused when the focus moves
        forgetBoxesAndAnswerNext();
    });
    s.key(win::VK_TAB).check([] {
        EXPECT_EQ(focused(), kRanged);
        EXPECT_TRUE(commands.empty());
        expectToldOnce("Please enter a valid number instead of \"1.2.3\"");
        win::testing::resetMessageBoxes();
    });
    // Enter presses OK while the focus stays: the unreadable text is let be.
    s.key(win::VK_RETURN).check([] {
        EXPECT_EQ(commands, std::vector<int>{win::IDOK});
        EXPECT_EQ(focused(), kRanged);
        // Erased after holding a value: refused within a range.
        setText(kRanged, "");
        forgetBoxesAndAnswerNext();
    });
    s.key(win::VK_TAB).check([] {
        EXPECT_EQ(focused(), kRanged);
        expectToldOnce("Please enter a number from 0 to 100");
        win::testing::resetMessageBoxes();
        setText(kRanged, "100");  // the bound itself is accepted
    });
    s.key(win::VK_TAB).check([] {
        EXPECT_EQ(focused(), kInteger);
        // The integer field took the last valid content.
        EXPECT_EQ(fieldValidation().saveOnNextFocus, 0);
        EXPECT_EQ(fieldValidation().savedFieldText, "7");
        setText(kInteger, "");  // no range: an empty field may be left
    });
    s.key(win::VK_TAB).check([] { EXPECT_EQ(focused(), kDouble); });
    run(std::move(s));
}

// A paste (Ctrl+V, Shift+Insert, the context menu) lets into a field no
// more than its keys do: a number goes in as the field writes it, and a
// text with a character the keys refuse, a fraction for an integer field or
// a comma that may mark thousands is refused with why, the field unchanged.
// Every class the program registers is played, each by its kind of number.
TEST_F(NumericEditTest, APasteLetsInNoMoreThanTheKeysDo) {
    struct Case {
        const char* pasted;
        std::array<const char*, 3> shown;  // Integer, Real, Double; nullptr: refused
    };
    const Case cases[] = {
        {"626.8", {nullptr, "626.8", "626.8"}},
        {"3.0", {"3", "3.0", "3.0"}},
        {"1e3", {"1000", "1e3", "1e3"}},
        {"1,000.0", {"1000", "1000.0", "1000.0"}},
        {"  -42 ", {"-42", "-42", "-42"}},
        {"1e12", {nullptr, "1e12", "1e12"}},
        {"2.5D2", {"250", nullptr, "2.5D2"}},
        {"-", {"-", "-", "-"}},  // a piece of a number: judged as typing is
        {"1E", {nullptr, "1E", "1E"}},
        {"nan", {nullptr, nullptr, nullptr}},
        {"inf", {nullptr, nullptr, nullptr}},
        {"abc", {nullptr, nullptr, nullptr}},
        {"12 34", {nullptr, nullptr, nullptr}},
        {"512,345", {nullptr, nullptr, nullptr}},
    };
    Script s;
    s.check([&] {
        for (std::size_t k = 0; k < kNumericEditClassNames.size(); ++k) {
            const std::string name(kNumericEditClassNames[k]);
            const win::HWND field =
                win::CreateWindowExA(0, name.c_str(), "", win::WS_CHILD | win::WS_VISIBLE, 10,
                                     150, 80, 20, dialog(), nullptr, nullptr, nullptr);
            ASSERT_EQ(numericClassIndex(field), static_cast<int>(k)) << name;
            const auto kind = static_cast<std::size_t>(numberKindOf(static_cast<int>(k)));
            for (const Case& c : cases) {
                SCOPED_TRACE(name + " \"" + c.pasted + "\"");
                win::SetWindowTextA(field, "1");
                win::SendMessageA(field, win::EM_SETSEL, 0, -1);
                const char* shown = c.shown[kind];
                win::testing::resetMessageBoxes();
                if (!shown) win::testing::queueMessageBoxAnswer(win::IDOK);
                test::setClipboard(c.pasted);
                win::SendMessageA(field, win::WM_PASTE, 0, 0);
                EXPECT_EQ(win::robot::windowText(field), shown ? shown : "1");
                ASSERT_EQ(win::testing::messageBoxes().size(), shown ? 0u : 1u);
                if (!shown) {
                    EXPECT_EQ(win::testing::lastMessageBox()->caption, "Nothing Pasted");
                    EXPECT_EQ(win::testing::lastMessageBox()->text.find(
                                  "\"" + std::string(c.pasted) + "\" was not pasted: "),
                              0u);
                }
            }
            win::DestroyWindow(field);
        }
    });
    run(std::move(s));
}

// A sign, a decimal point or an exponent alone reads as 0 to the number
// reader; the field must refuse it like any other unreadable text, never
// rewrite it as 0.
TEST_F(NumericEditTest, ATextWithoutDigitsIsRefusedNotRewrittenAsZero) {
    struct Case {
        int id;
        const char* typed;
    };
    const Case cases[] = {{kRanged, "E"},   {kFormatted, "-"}, {kFormatted, "."},
                          {kDouble, "D"},   {kDouble, "+E5"},  {kInteger, "-"},
                          {kSpin, "+"},     {kFormatted, "E5"}};
    Script s;
    for (const Case& c : cases) {
        s.check([c] {
            typeInto(c.id, c.typed);
            forgetBoxesAndAnswerNext();
            beepsBefore = win::testing::beepCount();
        });
        s.key(win::VK_TAB).check([c] {
            EXPECT_EQ(focused(), c.id) << c.typed;
            EXPECT_EQ(text(c.id), c.typed);
            EXPECT_TRUE(wholeTextSelected(c.id)) << c.typed;
            EXPECT_EQ(win::testing::beepCount() - beepsBefore, 1) << c.typed;
            expectToldOnce("Please enter a valid number instead of \"" + std::string(c.typed) +
                           "\"");
            setText(c.id, "1");  // lets the focus go to the next case
        });
    }
    // With a digit the same field lets the focus go and rewrites its text.
    s.check([] {
        win::SetFocus(item(kFormatted));
        setText(kFormatted, "-.5");
        win::SendMessageA(item(kFormatted), win::EM_SETMODIFY, win::TRUE, 0);
    });
    s.key(win::VK_TAB).check([] {
        EXPECT_NE(focused(), kFormatted);
        EXPECT_EQ(text(kFormatted), "-0.50");
    });
    run(std::move(s));
}

// A real field keeps its number in single precision: a number beyond it is
// refused as unreadable text is (it would come back as infinity, or as the
// 0 its rewriting shows), while a double field takes it.
TEST_F(NumericEditTest, ANumberBeyondSinglePrecisionIsRefusedByARealFieldOnly) {
    struct Case {
        int id;
        std::string typed;
        bool refused;
    };
    const Case cases[] = {{kFormatted, "1E39", true},
                          {kFormatted, "-" + std::string(40, '9'), true},
                          {kFormatted, "3E38", false},
                          {kDouble, "1E39", false}};
    Script s;
    for (const Case& c : cases) {
        s.check([c] {
            typeInto(c.id, c.typed.c_str());
            forgetBoxesAndAnswerNext();
            beepsBefore = win::testing::beepCount();
        });
        s.key(win::VK_TAB).check([c] {
            EXPECT_EQ(focused() == c.id, c.refused) << c.typed;
            EXPECT_EQ(win::testing::beepCount() - beepsBefore, c.refused ? 1 : 0) << c.typed;
            EXPECT_EQ(win::testing::messageBoxes().size(), c.refused ? 1u : 0u) << c.typed;
            if (c.refused) expectToldOnce("Please enter a valid number instead of \"" + c.typed + "\"");
            if (c.refused) {
                EXPECT_EQ(text(c.id), c.typed);
                setText(c.id, "1");  // lets the focus go to the next case
            } else {
                EXPECT_DOUBLE_EQ(record(c.id).value, std::stod(c.typed));
            }
        });
    }
    run(std::move(s));
}

// Every numeric field keeps its own last valid text, which a refused field
// gets back: also after a field left without a check (its dialog closed
// with Enter), which never asked the next field to keep its own.
TEST_F(NumericEditTest, AFieldKeepsItsOwnTextAfterAFieldLeftWithoutACheck) {
    Script s;
    s.check([] {
        ASSERT_EQ(focused(), kRanged);
        EXPECT_EQ(fieldValidation().savedFieldText, "50");
        win::SetFocus(item(win::IDOK));
        // What a field left unchecked leaves behind.
        fieldValidation().saveOnNextFocus = 0;
        win::SetFocus(item(kFormatted));
        EXPECT_EQ(fieldValidation().savedFieldText, "1.5");
        EXPECT_DOUBLE_EQ(fieldValidation().savedFieldValue, 1.5);
    });
    run(std::move(s));
}

// Cancel takes the focus from a refused field and remembers it, for its
// click to put the last valid text back; any other push button leaves the
// field its focus and its text (leaving would rewrite it), and its click
// still comes.
TEST_F(NumericEditTest, OnlyCancelTakesTheFocusFromARefusedFieldAndRemembersIt) {
    struct Case {
        int button;
        bool taken;
    };
    Script s;
    for (const Case c : {Case{kOther, false}, Case{win::IDCANCEL, true}}) {
        s.check([] {
            commands.clear();
            fieldValidation().invalidField = nullptr;
            win::SetFocus(item(kRanged));
            setText(kRanged, "-4");
            beepsBefore = win::testing::beepCount();
        });
        s.clickOn([c] { return item(c.button); });
        s.check([c] {
            EXPECT_EQ(focused() == c.button, c.taken) << c.button;
            EXPECT_EQ(fieldValidation().invalidField, c.taken ? item(kRanged) : nullptr);
            EXPECT_EQ(text(kRanged), "-4") << c.button;
            EXPECT_EQ(win::testing::beepCount() - beepsBefore, c.taken ? 0 : 1) << c.button;
            EXPECT_EQ(commands, std::vector<int>{c.button});
        });
    }
    run(std::move(s));
}

// A field greyed while it refuses its typing cannot be corrected: it hands
// the keys on to the next field and shows, and holds, its last number again,
// so that neither what is typed next nor a read of it finds the refused
// text. Shift+Tab then passes it by.
TEST_F(NumericEditTest, AFieldGreyedWhileRefusingHandsTheKeysOnWithItsLastNumber) {
    auto played = std::make_shared<int>(0);
    Script s;
    s.check([] {
        ASSERT_EQ(focused(), kRanged);
        setText(kRanged, "150");
        win::SendMessageA(item(kRanged), win::EM_SETMODIFY, win::TRUE, 0);
        forgetBoxesAndAnswerNext();
    });
    s.key(win::VK_TAB).check([] {
        ASSERT_EQ(focused(), kRanged);
        expectToldOnce("Please enter a number from 0 to 100 instead of \"150\"");
        win::EnableWindow(item(kRanged), win::FALSE);
        EXPECT_EQ(focused(), kInteger);
        EXPECT_EQ(text(kRanged), "50");
        EXPECT_EQ(record(kRanged).value, 50.0);
    });
    s.chord({win::VK_CONTROL, 'A'}).text("9").check([] {
        EXPECT_EQ(text(kInteger), "9");
        EXPECT_EQ(text(kRanged), "50");
    });
    s.chord({win::VK_SHIFT, win::VK_TAB}).check([played] {
        EXPECT_EQ(focused(), win::IDCANCEL);
        ++*played;
    });
    run(std::move(s));
    EXPECT_EQ(*played, 1);
}

// A refused field that lets the focus go to Cancel keeps the typing: its
// rewriting would be another number (0, or the largest integer), which a
// program reading the field as it changes would take for the user's.
TEST_F(NumericEditTest, ARefusedFieldLeftForCancelKeepsItsTyping) {
    struct Case {
        int id;
        const char* typed;
    };
    const Case cases[] = {{kFormatted, "1.2.3"}, {kFormatted, "1E39"}, {kInteger, "99999999999"}};
    Script s;
    for (const Case& c : cases) {
        s.check([c] {
            typeInto(c.id, c.typed);
        });
        // The press on Cancel takes the focus before its click comes.
        s.check([c] {
            win::SetFocus(item(win::IDCANCEL));
            ASSERT_EQ(focused(), win::IDCANCEL) << c.typed;
            EXPECT_EQ(text(c.id), c.typed);
            fieldValidation().invalidField = nullptr;
        });
    }
    run(std::move(s));
}

TEST_F(NumericEditTest, EnterPressesTheDefaultButtonUnlessItIsDisabled) {
    NumericEditHooksBind();
    Script s;
    s.key(win::VK_RETURN).check([] {
        EXPECT_EQ(commands, std::vector<int>{win::IDOK});
        win::SendMessageA(dialog(), win::DM_SETDEFID, kOther, 0);
    });
    s.key(win::VK_RETURN).check([] {
        EXPECT_EQ(commands, (std::vector<int>{win::IDOK, kOther}));
        win::EnableWindow(item(kOther), win::FALSE);
    });
    // The dialog manager reaches the same routine through its hook.
    s.key(win::VK_RETURN).check([] {
        EXPECT_EQ(commands.size(), 2u);
        win::EnableWindow(item(kOther), win::TRUE);
        dialogPartHooks().pressDefaultButton(item(kInteger));
        EXPECT_EQ(commands.back(), kOther);
        EXPECT_FALSE(dialogPartHooks().numericFieldRefuses(item(kRanged), item(kRanged), 0));
    });
    run(std::move(s));
    dialogPartHooks() = DialogPartHooks{};
}

TEST_F(NumericEditTest, LeavingAFieldRewritesItsText) {
    Script s;
    s.check([] {
        win::SetFocus(item(kInteger));
        setText(kInteger, "  -0012  ");
    });
    s.key(win::VK_TAB).check([] {
        EXPECT_EQ(text(kInteger), "-12");
        EXPECT_EQ(record(kInteger).value, -12.0);
        win::SetFocus(item(kInteger));
        setText(kInteger, "12.7");  // as pasted: the value keeps what was read
    });
    s.key(win::VK_TAB).check([] {
        EXPECT_EQ(text(kInteger), "12");
        EXPECT_EQ(record(kInteger).value, 12.7);
        win::SetFocus(item(kFormatted));
    });
    // A real field is rewritten only when typed in, with its format.
    s.key(win::VK_TAB).check([] {
        EXPECT_EQ(text(kFormatted), "1.5");
        win::SetFocus(item(kFormatted));
        win::SendMessageA(item(kFormatted), win::EM_SETSEL, 0, -1);
    });
    s.text("3.14159").key(win::VK_TAB).check([] {
        EXPECT_EQ(text(kFormatted), "3.14");
        EXPECT_FLOAT_EQ(static_cast<float>(record(kFormatted).value), 3.14159f);
        EXPECT_EQ(record(kFormatted).valueSet, 1);
    });
    run(std::move(s));
}

// A field shows its number to the digits of its format: typing that gives
// back what it shows (a change taken back) keeps the number it holds, which
// OK then reads; other typing is the number typed.
TEST_F(NumericEditTest, TypingBackTheShownTextKeepsTheNumberHeld) {
    struct Case {
        const char* typed;
        float kept;
        const char* shown;
    };
    static const Case cases[] = {{"3.14", 3.14159f, "3.14"},
                                 {" 3.140 ", 3.14159f, "3.14"},
                                 {"3.15", 3.15f, "3.15"}};
    Script s;
    for (const Case& c : cases) {
        s.check([&c] {
            record(kFormatted).value = static_cast<double>(3.14159f);
            setText(kFormatted, "3.14");
            typeInto(kFormatted, c.typed);
        });
        s.key(win::VK_TAB).check([&c] {
            EXPECT_NE(focused(), kFormatted) << c.typed;
            EXPECT_EQ(static_cast<float>(record(kFormatted).value), c.kept) << c.typed;
            EXPECT_EQ(text(kFormatted), c.shown) << c.typed;
        });
    }
    run(std::move(s));
}

TEST_F(NumericEditTest, ASpinFieldHasAnUpDownThatFocusesItAndReportsSteps) {
    Script s;
    s.check([] {
        win::HWND up = record(kSpin).buddy;
        ASSERT_TRUE(up);
        EXPECT_EQ(win::SendMessageA(up, win::UDM_GETBUDDY, 0, 0),
                  reinterpret_cast<win::LRESULT>(item(kSpin)));
        EXPECT_EQ(static_cast<short>(win::LOWORD(
                      static_cast<win::DWORD>(win::SendMessageA(up, win::UDM_GETPOS, 0, 0)))),
                  -3);
        win::RECT field{}, arrows{};
        win::GetWindowRect(item(kSpin), &field);
        win::GetWindowRect(up, &arrows);
        // The arrows sit on the field's right edge, as high as the field.
        EXPECT_EQ(arrows.left, field.right);
        EXPECT_GT(arrows.right - arrows.left, 1);
        EXPECT_EQ(arrows.top, field.top);
        EXPECT_EQ(arrows.bottom, field.bottom);
        EXPECT_EQ(record(kInteger).buddy, nullptr);
        EXPECT_EQ(record(kSpin).maximumLength, 11);
    });
    // The upper arrow: a step of 1 from -3.
    s.clickAt([] {
        win::RECT r{};
        win::GetWindowRect(record(kSpin).buddy, &r);
        return win::POINT{(r.left + r.right) / 2, r.top + 3};
    });
    s.check([] {
        EXPECT_EQ(focused(), kSpin);
        ASSERT_EQ(deltaBuddies.size(), 1u);
        EXPECT_EQ(deltaBuddies.front(), item(kSpin));
        EXPECT_EQ(text(kSpin), "-2");
        EXPECT_EQ(record(kSpin).value, -2.0);
    });
    run(std::move(s));
}

// A number typed beyond the integers stops at their end when stepped, in
// either direction, instead of wrapping round.
TEST_F(NumericEditTest, ASpinFieldHoldingANumberBeyondTheIntegersStepsToTheirEnd) {
    auto arrow = [](bool up) {
        return [up] {
            win::RECT r{};
            win::GetWindowRect(record(kSpin).buddy, &r);
            return win::POINT{(r.left + r.right) / 2, up ? r.top + 3 : r.bottom - 3};
        };
    };
    auto typeInSpin = [](Script& s, const char* number) {
        s.clickOn([] { return item(kSpin); });
        s.check([] { win::SendMessageA(item(kSpin), win::EM_SETSEL, 0, -1); });
        s.text(number);
    };
    Script s;
    typeInSpin(s, "99999999999");
    s.check([] { ASSERT_EQ(text(kSpin), "99999999999"); });
    s.clickAt(arrow(true));
    s.check([] {
        EXPECT_EQ(text(kSpin), "2147483647");
        EXPECT_EQ(record(kSpin).value, 2147483647.0);
    });
    typeInSpin(s, "99999999999");
    s.clickAt(arrow(false));
    s.check([] { EXPECT_EQ(text(kSpin), "2147483647"); });
    typeInSpin(s, "-99999999999");
    s.clickAt(arrow(false));
    s.check([] { EXPECT_EQ(text(kSpin), "-2147483648"); });
    // An ordinary number still steps and snaps as before.
    typeInSpin(s, "41");
    s.clickAt(arrow(true));
    s.check([] {
        EXPECT_EQ(text(kSpin), "42");
        EXPECT_EQ(deltaBuddies.size(), 4u);
    });
    run(std::move(s));
}

}  // namespace
}  // namespace tk

namespace tk {
namespace {

// The range a refusing field tells is in the field's own kind of number: an
// integer field's ends as whole numbers, a real field's in single precision.
TEST_F(NumericEditTest, ARangeIsToldInTheFieldsOwnKindOfNumber) {
    struct Case {
        int id;
        const char* typed;
        const char* told;
    };
    const Case cases[] = {
        {kWhole, "-1", "Please enter a number from 0 to 2147483647 instead of \"-1\""},
        {kFromOne, "0", "Please enter a number from 1 to 100 instead of \"0\""},
        {kRanged, "150", "Please enter a number from 0 to 100 instead of \"150\""},
    };
    Script s;
    s.check([&] {
        for (const Case& c : cases) {
            win::testing::resetMessageBoxes();
            win::testing::queueMessageBoxAnswer(win::IDOK);
            setText(c.id, c.typed);
            NumericFieldTellRange(item(c.id));
            ASSERT_EQ(win::testing::messageBoxes().size(), 1u) << c.typed;
            EXPECT_EQ(win::testing::lastMessageBox()->text, c.told);
        }
    });
    run(std::move(s));
}

// An arrow held past two seconds steps by 5 onto the steps' grid from 0,
// but never past the field's range: from 24 down a field from 1 ends at 1,
// never at 0.
TEST_F(NumericEditTest, AHeldSpinArrowNeverStepsOutOfTheRange) {
    const auto lowerArrow = [] {
        win::RECT r{};
        win::GetWindowRect(record(kFromOne).buddy, &r);
        return win::POINT{(r.left + r.right) / 2, r.bottom - 3};
    };
    Script s;
    s.pressAt(lowerArrow);
    for (int held = 0; held < 40; ++held) s.wait(100);
    s.releaseAt(lowerArrow);
    s.check([] {
        ASSERT_GT(fromOneSteps.size(), 20u);
        bool large = false;
        for (std::size_t k = 0; k < fromOneSteps.size(); ++k) {
            EXPECT_GE(fromOneSteps[k], 1.0) << k;
            EXPECT_LE(fromOneSteps[k], 100.0) << k;
            large = large || (k > 0 && fromOneSteps[k - 1] - fromOneSteps[k] > 1.0);
        }
        EXPECT_TRUE(large) << "held past two seconds";
        EXPECT_EQ(text(kFromOne), "1");
    });
    run(std::move(s));
}

// A spin field holding typing that is no number says why once at a step of
// its arrows or of the Up and Down keys, and keeps its typing, wholly
// selected, and the keys; a field the user may not change is not stepped.
TEST_F(NumericEditTest, ASpinFieldStepsOnlyANumberItMayChange) {
    const auto arrow = [](bool up) {
        return [up] {
            win::RECT r{};
            win::GetWindowRect(record(kSpin).buddy, &r);
            return win::POINT{(r.left + r.right) / 2, up ? r.top + 3 : r.bottom - 3};
        };
    };
    struct Way {
        const char* name;
        std::function<void(Script&)> step;
    };
    const Way ways[] = {
        {"the upper arrow", [&](Script& s) { s.clickAt(arrow(true)); }},
        {"the lower arrow", [&](Script& s) { s.clickAt(arrow(false)); }},
        {"the Up key", [](Script& s) { s.key(win::VK_UP); }},
        {"the Down key", [](Script& s) { s.key(win::VK_DOWN); }},
    };
    auto played = std::make_shared<int>(0);
    Script s;
    for (const Way& w : ways) {
        const std::string name = w.name;
        s.check([] {
            typeInto(kSpin, "-");
            forgetBoxesAndAnswerNext();
        });
        w.step(s);
        s.check([name, played] {
            expectToldOnce("Please enter a valid number instead of \"-\"");
            EXPECT_EQ(focused(), kSpin) << name;
            EXPECT_EQ(text(kSpin), "-") << name;
            EXPECT_TRUE(wholeTextSelected(kSpin)) << name;
            ++*played;
        });
    }
    for (const Way& w : ways) {
        const std::string name = std::string(w.name) + " on a read-only field";
        s.check([] {
            setText(kSpin, "-3");
            win::SendMessageA(item(kSpin), win::EM_SETREADONLY, win::TRUE, 0);
            win::SetFocus(item(kSpin));
            win::testing::resetMessageBoxes();
        });
        w.step(s);
        s.check([name, played] {
            EXPECT_EQ(text(kSpin), "-3") << name;
            EXPECT_TRUE(win::testing::messageBoxes().empty()) << name;
            ++*played;
        });
    }
    run(std::move(s));
    EXPECT_EQ(*played, 2 * static_cast<int>(std::size(ways)));
}

}  // namespace
}  // namespace tk
