#pragma once
// Printing the profile window's graph page in a journey.

#include "dialog_test_support.h"
#include "editing_test_support.h"

namespace shell::test {

// The graph page of the profile window's File > Print, on the printer the
// test chose (PELK_PRINTER, PELK_PRINT_DIR).
inline void printGraph(Script& s) {
    chooseProfileMenu(s, "File", "Print");
    s.check([] { ASSERT_TRUE(dialogTitled("Print Selection")); });
    clickField(s, "Print Selection", win::IDOK);
    s.check([] { ASSERT_TRUE(win::robot::findTopLevelByClass("#32770")); });
    s.key(win::VK_RETURN);  // the page set-up as it stands
    clickAside(s);
}

}  // namespace shell::test
