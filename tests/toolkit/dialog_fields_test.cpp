// Putting and getting field values, field states, colours and options.

#include <array>
#include <string>

#include "dialog_test_support.h"
#include "platform/controls/common_controls_api.h"
#include "platform/controls/controls_api.h"
#include "toolkit/core/window_placement.h"
#include "toolkit/dialogs/dialog_hooks.h"
#include "toolkit/dialogs/field_record.h"
#include "toolkit/dialogs/grid_record.h"
#include "toolkit/dialogs/grid_window.h"
#include "toolkit/graphics/drawing_targets.h"

namespace tk::test {
namespace {

// Every case of this fixture starts with IDD_TKFIELDS loaded and current, and stops at once if the
// load reported an error.
class DialogFieldTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        DlgLoad(IDD_TKFIELDS);
        ASSERT_EQ(takeError(), 0);
    }
    std::string getString(int id, std::size_t length = 20) {
        // The buffer is pre-filled with '#', so a read that did not blank-pad a shorter value
        // would leave marks that survive the trim and fail the comparison.
        std::string s(length, '#');
        DlgGetString(id, s);
        return blankTrimmed(s);
    }
};

TEST_F(DialogFieldTest, NumbersAndTextsRoundTrip) {
    struct Case {
        const char* what;
        std::function<void()> put;
        const char* shown;
        int integer;
        float real;
    };
    // The integer read cuts the fraction toward zero: "2.50" gives 2 and "-2.9" gives -2. Trailing
    // blanks of a put text are dropped, so "-2.9   " shows as "-2.9" with length 4. Plain text
    // reads as 0 and 0.0, because the reads here are not checked for errors.
    const Case cases[] = {
        {"integer", [] { DlgPutInteger(IDC_TKNAME, 42); }, "42", 42, 42.0F},
        {"negative integer", [] { DlgPutInteger(IDC_TKNAME, -7); }, "-7", -7, -7.0F},
        {"real with format", [] { DlgPutReal(IDC_TKNAME, 2.5F, "(F6.2)"); }, "2.50", 2, 2.5F},
        {"real by default", [] { DlgPutReal(IDC_TKNAME, 1250.0F); }, "1250.0", 1250, 1250.0F},
        {"text of a number", [] { DlgPutString(IDC_TKNAME, "-2.9   "); }, "-2.9", -2, -2.9F},
        {"plain text", [] { DlgPutString(IDC_TKNAME, "Line A"); }, "Line A", 0, 0.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.put();
        ASSERT_EQ(takeError(), 0);
        EXPECT_EQ(text(IDC_TKNAME), c.shown);
        EXPECT_EQ(getString(IDC_TKNAME), c.shown);
        int i = 0;
        DlgGetInteger(IDC_TKNAME, i);
        EXPECT_EQ(i, c.integer);
        float r = 0.0F;
        DlgGetReal(IDC_TKNAME, r);
        EXPECT_FLOAT_EQ(r, c.real);
        int length = 0;
        DlgGetStringLength(IDC_TKNAME, length);
        EXPECT_EQ(length, static_cast<int>(std::string(c.shown).size()));
    }
}

// A field holding only blanks counts as empty, so both reads fail with 1010 and give the undefined
// integer and real constants rather than zero.
TEST_F(DialogFieldTest, EmptyFieldGivesTheUndefinedValuesWithError1010) {
    DlgPutString(IDC_TKNAME, "   ");
    int i = 0;
    DlgGetInteger(IDC_TKNAME, i);
    EXPECT_EQ(takeError(), 1010);
    EXPECT_EQ(i, kUndefinedInteger);
    float r = 0.0F;
    DlgGetReal(IDC_TKNAME, r);
    EXPECT_EQ(takeError(), 1010);
    EXPECT_EQ(r, kUndefinedReal);
}

// A number beyond single precision would reach the program as infinity:
// the real read gives no value, as for an empty field.
TEST_F(DialogFieldTest, ANumberBeyondSinglePrecisionGivesTheUndefinedRealWithError1010) {
    // Single precision ends near 3.4E38, so 1E39, -1E39 and forty nines all fall outside it, while
    // 3E38 below still reads back as a value.
    const std::string texts[] = {"1E39", "-1E39", std::string(40, '9')};
    for (const std::string& text : texts) {
        DlgPutString(IDC_TKNAME, text);
        float r = 0.0F;
        DlgGetReal(IDC_TKNAME, r);
        EXPECT_EQ(takeError(), 1010) << text;
        EXPECT_EQ(r, kUndefinedReal) << text;
    }
    DlgPutString(IDC_TKNAME, "3E38");
    float r = 0.0F;
    DlgGetReal(IDC_TKNAME, r);
    EXPECT_EQ(takeError(), 0);
    EXPECT_FLOAT_EQ(r, 3.0E38F);
}

TEST_F(DialogFieldTest, MissingFieldAndMissingDialogAreReported) {
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    // Each call either names field 999, which the dialog lacks, or uses a field of the wrong kind;
    // both give 1006 while the dialog is loaded. After the unload the same calls give 1005,
    // because there is no current dialog any more.
    const Case cases[] = {
        {"put integer", [] { DlgPutInteger(999, 1); }},
        {"put real", [] { DlgPutReal(999, 1.0F); }},
        {"put string", [] { DlgPutString(999, "x"); }},
        {"get integer",
         [] {
             int v = 0;
             DlgGetInteger(999, v);
         }},
        {"put check box", [] { DlgPutCheckBox(999, 1); }},
        {"field state", [] { DlgFieldState(999, 1); }},
        {"set field", [] { DlgSetField(999); }},
        {"colour", [] { DlgColour(999, 0); }},
        {"put menu", [] { DlgPutMenu(999, {}, 0, 0); }},
        {"check box on an edit", [] { DlgPutCheckBox(IDC_TKNAME, 1); }},
        {"radio on a check box", [] { DlgPutRadioButton(IDC_TKCHECK); }},
        {"menu on a multi-selection list", [] { DlgPutMenu(IDC_TKMLIST, {}, 0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.call();
        EXPECT_EQ(takeError(), 1006);
    }
    // A string read that fails still blanks the whole buffer: the six x's become six blanks.
    std::string s(6, 'x');
    DlgGetString(999, s);
    EXPECT_EQ(takeError(), 1006);
    EXPECT_EQ(s, "      ");
    DlgUnload();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.call();
        EXPECT_EQ(takeError(), 1005);
    }
}

TEST_F(DialogFieldTest, RangesRefuseValuesOutsideAndNothingIsStored) {
    // [Ranges] gives the count field -5..10.
    DlgPutInteger(IDC_TKCOUNT, 10);
    EXPECT_EQ(takeError(), 0);
    // A refused value is not stored, so the field still shows the 10 put before it.
    DlgPutInteger(IDC_TKCOUNT, 11);
    EXPECT_EQ(takeError(), 1009);
    EXPECT_EQ(text(IDC_TKCOUNT), "10");
    // Given only the field, the range is lifted, so 1000000 is taken.
    DlgRangeInteger(IDC_TKCOUNT);
    DlgPutInteger(IDC_TKCOUNT, 1000000);
    EXPECT_EQ(takeError(), 0);
    // Giving only the lower bound 0 leaves the top open: -1 is refused and 2147483647 is taken.
    DlgRangeInteger(IDC_TKCOUNT, 0);
    DlgPutInteger(IDC_TKCOUNT, -1);
    EXPECT_EQ(takeError(), 1009);
    DlgPutInteger(IDC_TKCOUNT, 2147483647);
    EXPECT_EQ(takeError(), 0);
}

TEST_F(DialogFieldTest, CheckBoxesAndRadioGroups) {
    int state = -1;
    DlgGetCheckBox(IDC_TKCHECK, state);
    EXPECT_EQ(state, 1);  // [Checks]
    DlgPutCheckBox(IDC_TKCHECK, 0);
    DlgGetCheckBox(IDC_TKCHECK, state);
    EXPECT_EQ(state, 0);
    int position = 0;
    // Before any button of the group is set, the group has no position, so the read gives 1010 and
    // the undefined integer. Any member can be named to read the group, and the position counts
    // from 1, so setting IDC_TKR3 reads back 3.
    DlgGetRadioButton(IDC_TKR2, position);
    EXPECT_EQ(takeError(), 1010);
    EXPECT_EQ(position, kUndefinedInteger);
    DlgPutRadioButton(IDC_TKR3);
    DlgGetRadioButton(IDC_TKR2, position);
    EXPECT_EQ(position, 3);
    DlgPutRadioButton(IDC_TKR1);
    DlgGetRadioButton(IDC_TKR3, position);
    EXPECT_EQ(position, 1);
    // Setting IDC_TKR1 also clears the check mark of IDC_TKR3 at the control itself, not only in
    // the stored position.
    EXPECT_EQ(win::SendMessageA(field(IDC_TKR3), win::BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(takeError(), 0);
}

TEST_F(DialogFieldTest, MenusFillSelectAndReadBack) {
    const std::array<std::string, 3> options{"Alpha  ", "Beta", "Gamma"};
    int selected = 0;
    std::string chosen(8, ' ');
    // The chosen text is blank-padded to the buffer's 8 characters: "Green" comes back as "Green
    // ".
    DlgGetMenu(IDC_TKCOMBO, selected, chosen);
    EXPECT_EQ(selected, 2);  // [Menus] selects "Green"
    EXPECT_EQ(chosen, "Green   ");
    // Three options are filled and the third is selected; options are stored without their
    // trailing blanks, which is why "Alpha  " later reads back as "Alpha".
    DlgPutMenu(IDC_TKLIST, options, 3, 3);
    DlgGetMenu(IDC_TKLIST, selected, chosen);
    EXPECT_EQ(selected, 3);
    EXPECT_EQ(blankTrimmed(chosen), "Gamma");
    // Selecting option 4 of 3 fails with 1011 and leaves the list with no selection, so the next
    // read reports 1010.
    DlgPutMenu(IDC_TKLIST, options, 3, 4);
    EXPECT_EQ(takeError(), 1011);
    DlgGetMenu(IDC_TKLIST, selected);
    EXPECT_EQ(takeError(), 1010);
    DlgPutOption(IDC_TKLIST, 1);
    DlgGetMenu(IDC_TKLIST, selected, chosen);
    EXPECT_EQ(blankTrimmed(chosen), "Alpha");
    // A combo with an edit part keeps a typed text that is no option.
    DlgPutMenu(IDC_TKEDITCOMBO, options, 3, 0, "Delta");
    DlgGetMenu(IDC_TKEDITCOMBO, selected, chosen);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(blankTrimmed(chosen), "Delta");
    // A typed text equal to an option selects that option, here position 2.
    DlgPutMenu(IDC_TKEDITCOMBO, options, 3, 0, "Beta");
    DlgGetMenu(IDC_TKEDITCOMBO, selected);
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(takeError(), 0);
}

TEST_F(DialogFieldTest, FieldStatesDependOnTheKindOfField) {
    struct Case {
        int field;
        int state;
        bool enabled;
        bool visible;
        int readBack;
    };
    // A check box cannot be read-only, so asking for that disables it and it reads back as
    // disabled. An edit field stays enabled when read-only. Hidden fields are also disabled. Both
    // the state query and item 6 of DialogFieldInfo must give the same answer.
    const Case cases[] = {
        {IDC_TKCHECK, StateReadOnly, false, true, StateDisabled},
        {IDC_TKNAME, StateReadOnly, true, true, StateReadOnly},
        {IDC_TKNAME, StateDisabled, false, true, StateDisabled},
        {IDC_TKNAME, StateHidden, false, false, StateHidden},
        {IDC_TKNAME, StateEnabled, true, true, StateEnabled},
        {IDC_TKLIST, StateDisabled, false, true, StateDisabled},
    };
    for (const Case& c : cases) {
        // The trace value field*10+state only labels the case in a failure message.
        SCOPED_TRACE(c.field * 10 + c.state);
        DlgFieldState(c.field, c.state);
        EXPECT_EQ(takeError(), 0);
        EXPECT_EQ(win::IsWindowEnabled(field(c.field)) != 0, c.enabled);
        EXPECT_EQ((win::GetWindowLongPtrA(field(c.field), win::GWL_STYLE) & win::WS_VISIBLE) != 0,
                  c.visible);
        EXPECT_EQ(FieldStateQuery(field(c.field)), c.readBack);
        EXPECT_EQ(DialogFieldInfo(c.field, 6), c.readBack);
    }
}

TEST_F(DialogFieldTest, HidingTheFocusedFieldMovesTheFocusToTheDialog) {
    // The third argument gives the first focus of the shown dialog to the name field.
    DlgShow(-1, -1, IDC_TKNAME);
    ASSERT_EQ(win::GetFocus(), field(IDC_TKNAME));
    DlgFieldState(IDC_TKNAME, StateHidden);
    // The dialog passes its focus on to one of its visible controls.
    win::HWND focus = win::GetFocus();
    EXPECT_NE(focus, field(IDC_TKNAME));
    EXPECT_TRUE(focus == currentDialog() || win::IsChild(currentDialog(), focus));
}

TEST_F(DialogFieldTest, FieldTypesFollowClassAndStyle) {
    struct Case {
        int field;
        int type;
    };
    for (Case c : {Case{IDC_TKLABEL, FieldLabel}, Case{IDC_TKNAME, FieldString},
                   Case{IDC_TKCHECK, FieldCheckBox}, Case{IDC_TKR2, FieldRadioButton},
                   Case{win::IDOK, FieldPushButton}, Case{IDC_TKCOMBO, FieldComboBox},
                   Case{IDC_TKLIST, FieldListBox}, Case{IDC_TKPROGRESS, FieldProgressBar},
                   Case{IDC_TKTRACK, FieldTrackbar}}) {
        SCOPED_TRACE(c.field);
        // Item 5 of DialogFieldInfo is the field type, chosen from each control's class and style.
        EXPECT_EQ(DialogFieldInfo(c.field, 5), c.type);
    }
}

TEST_F(DialogFieldTest, ColoursAreStoredAndPaintTheField) {
    DlgColour(IDC_TKNAME, 0x0000FF, 0x00FFFF);
    FieldRecord* r = fieldRecordOf(field(IDC_TKNAME));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->textColour, 0x0000FF);
    EXPECT_EQ(r->backgroundColour, 0x00FFFF);
    // An omitted text colour ({}) keeps the stored one, while -1 for the background is stored as
    // given.
    DlgColour(IDC_TKNAME, {}, -1);
    EXPECT_EQ(r->textColour, 0x0000FF);
    EXPECT_EQ(r->backgroundColour, -1);
    // [Colours] gave the label black text on yellow.
    FieldRecord* label = fieldRecordOf(field(IDC_TKLABEL));
    EXPECT_EQ(label->textColour, 0);
    EXPECT_EQ(label->backgroundColour, 0x00FFFF);
}

TEST_F(DialogFieldTest, SetFieldGivesFocusAndPlacesTheCaret) {
    DlgPutString(IDC_TKNAME, "abcdef");
    DlgShow();
    // Position 3 puts the caret before the third character, which is offset 2 counted from zero,
    // with an empty selection. Without a position, all 6 characters are selected, and the dialog
    // records the field as the last changed one.
    DlgSetField(IDC_TKNAME, 3);
    EXPECT_EQ(win::GetFocus(), field(IDC_TKNAME));
    win::DWORD start = 0, end = 0;
    win::SendMessageA(field(IDC_TKNAME), win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&start),
                      reinterpret_cast<win::LPARAM>(&end));
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 2u);
    DlgSetField(IDC_TKNAME);
    win::SendMessageA(field(IDC_TKNAME), win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&start),
                      reinterpret_cast<win::LPARAM>(&end));
    EXPECT_EQ(end - start, 6u);
    EXPECT_EQ(currentDialogRecord()->changedField(), IDC_TKNAME);
}

TEST_F(DialogFieldTest, ProgressBarsAndTrackbars) {
    EXPECT_EQ(win::SendMessageA(field(IDC_TKPROGRESS), win::PBM_GETPOS, 0, 0), 40);
    DlgPutProgressBar(IDC_TKPROGRESS, 100);
    // A last argument of 1 adds to the current position instead of replacing it: 100 + 5 = 105.
    DlgPutProgressBar(IDC_TKPROGRESS, 5, 1);
    EXPECT_EQ(win::SendMessageA(field(IDC_TKPROGRESS), win::PBM_GETPOS, 0, 0), 105);
    DlgPutProgressBar(IDC_TKNAME, 1);
    EXPECT_EQ(takeError(), 1006);
    int f = IDC_TKTRACK;
    TrackbarRangeSet(f, 0, 50, 5);
    // With option 0, the selection is set from 10 to 30; with option 2 and zero bounds, the start
    // reads back as -1.
    TrackbarPut(f, 20, 10, 30, 0);
    int pos = 0, start = 0, end = 0;
    TrackbarGetValues(f, pos, start, end);
    EXPECT_EQ(pos, 20);
    EXPECT_EQ(start, 10);
    EXPECT_EQ(end, 30);
    TrackbarPut(f, 25, 0, 0, 2);
    TrackbarGetValues(f, pos, start, end);
    EXPECT_EQ(start, -1);
    // Item 8 of DialogFieldInfo gives back the top of the range set above, 50.
    EXPECT_EQ(DialogFieldInfo(IDC_TKTRACK, 8), 50);
}

TEST_F(DialogTest, IntegerSpinStepsSnapToTheBaseAndStopAtTheRangeEnds) {
    DlgLoad(IDD_TKSPIN);
    ASSERT_EQ(takeError(), 0);
    win::HWND spin = field(IDC_TKSPIN);
    FieldRecord* r = fieldRecordOf(spin);
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->buddy, nullptr);
    int f = IDC_TKSPIN;
    SpinStepSet(f, 5, 0, 1);
    EXPECT_EQ(r->largeStep, 5.0);
    // In each case below, a result beyond the range -20..14 is held at its end, so -18 moved by -5
    // stops at -20, and 11 moved up stops at 14.
    DlgRangeInteger(IDC_TKSPIN, -20, 14);
    struct Case {
        int from;
        int delta;
        int to;
    };
    for (Case c : {Case{7, 1, 11}, Case{11, 1, 14}, Case{7, -1, 1}, Case{-18, -5, -20}}) {
        SCOPED_TRACE(c.from * 100 + c.delta);
        DlgPutInteger(IDC_TKSPIN, c.from);
        win::NMUPDOWN ud;
        // The notification names the spin's buddy as sender and goes straight to the dialog, as a
        // press on an arrow would.
        ud.hdr.hwndFrom = r->buddy;
        ud.hdr.idFrom = static_cast<win::UINT_PTR>(win::GetDlgCtrlID(r->buddy));
        ud.hdr.code = win::UDN_DELTAPOS;
        ud.iDelta = c.delta;
        win::SendMessageA(currentDialog(), win::WM_NOTIFY, ud.hdr.idFrom,
                          reinterpret_cast<win::LPARAM>(&ud));
        // iDelta comes back as 0, so the toolkit writes the new value into the field itself and
        // the control adds nothing more.
        EXPECT_EQ(ud.iDelta, 0);
        EXPECT_EQ(text(IDC_TKSPIN), std::to_string(c.to));
        int value = 0;
        DlgGetInteger(IDC_TKSPIN, value);
        EXPECT_EQ(value, c.to);
    }
    // A field with a spin counts as an integer field.
    EXPECT_EQ(DialogFieldInfo(IDC_TKSPIN, 5), FieldInteger);
}

TEST_F(DialogTest, GridFieldsAreFoundThroughTheCurrentDialog) {
    DlgLoad(IDD_TKGRID);
    ASSERT_EQ(takeError(), 0);
    win::HWND grid = field(IDC_TKGRID);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(DialogFieldInfo(IDC_TKGRID, 5), FieldGrid);
    GridRecord* record = gridRecordOfWindow(grid);
    ASSERT_NE(record, nullptr);
    // gridOfField finds a grid record only for a grid field; the OK button gives null.
    EXPECT_EQ(gridOfField(IDC_TKGRID), record);
    EXPECT_EQ(gridOfField(win::IDOK), nullptr);
    // Option 3 set to 1 turns on reportTyping in the field's record, for the grid just as for an
    // edit field.
    DlgFieldOptions(IDC_TKGRID, 3, 1);
    EXPECT_EQ(takeError(), 0);
    EXPECT_EQ(fieldRecordOf(grid)->reportTyping, 1);
    DlgFieldState(IDC_TKGRID, StateReadOnly);
    EXPECT_EQ(FieldStateQuery(grid), StateReadOnly);
}

TEST_F(DialogTest, AGridsLineTakesTheRowLabelsAfterItAndTheNextSectionStillApplies) {
    // The part hooks are saved and put back right after the load, so the grid binding is used for
    // this load alone.
    const DialogPartHooks saved = dialogPartHooks();
    GridDialogHooksBind();
    DlgLoad(IDD_TKGRIDROWS);
    dialogPartHooks() = saved;
    ASSERT_EQ(takeError(), 0);
    GridRecord* g = gridRecordOfWindow(field(IDC_TKROWGRID));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->rowCount, 3);
    EXPECT_EQ(g->rowLabels, (std::vector<std::string>{"North", "Middle", "South"}));
    EXPECT_GT(g->rowLabelWidth, 0);
    // The maximum length of 3 on the field after the grid shows that the settings section
    // following the grid's row labels was still read.
    EXPECT_EQ(fieldRecordOf(field(IDC_TKAFTERGRID))->maximumLength, 3);
}

}  // namespace
}  // namespace tk::test

namespace tk::test {
namespace {

// A drawable field's own cursor: set for the field alone, read back by the
// query, and gone when a shape is set for every window and field.
TEST_F(DialogFieldTest, ADrawableFieldKeepsItsOwnCursorUntilAllAreReset) {
    // The drawing target is set to the label of IDD_TKFIELDS, so the cursor set next belongs to
    // that field alone.
    GraphicsState& g = graphicsState();
    g.targetType = DialogFieldTarget;
    g.targetDialog = IDD_TKFIELDS;
    g.targetId = IDC_TKLABEL;
    CursorShapeSet(3, 1);
    EXPECT_EQ(takeError(), 0);
    ASSERT_TRUE(fieldRecordOf(field(IDC_TKLABEL)));
    EXPECT_NE(fieldRecordOf(field(IDC_TKLABEL))->cursor, nullptr);
    int shape = -1;
    CursorShapeQuery(shape, 3, IDC_TKLABEL);
    EXPECT_EQ(shape, 3);
    // A field without a cursor of its own reports the global shape.
    CursorShapeQuery(shape, 3, IDC_TKNAME);  // no own cursor: the global one
    EXPECT_EQ(shape, windowSystem().GlobalCursorShape);
    // Without the second argument, the shape applies everywhere and drops the label's own cursor.
    CursorShapeSet(1);
    EXPECT_EQ(fieldRecordOf(field(IDC_TKLABEL))->cursor, nullptr);
    CursorShapeQuery(shape, 3, IDC_TKLABEL);
    EXPECT_EQ(shape, 1);
}

}  // namespace
}  // namespace tk::test
