// Cells copied in a spreadsheet, as it puts them on the clipboard: rows
// ended by CR LF (the last one now and then without), cells separated by
// tabs, and a cell holding a tab, a line break or a quote written in quotes
// with its quotes doubled. A paste must put each row where the clipboard
// holds it, whatever its cells hold.

#include <string>
#include <vector>

#include "explorer.h"

namespace explorer {

namespace {

const std::vector<std::string>& sheets() {
    static const std::vector<std::string> v = {
        // Numbers in quotes, as some spreadsheets write every cell.
        "\"12.5\"\t\"3\"\r\n\"13.5\"\t\"4\"\r\n\"14.5\"\t\"5\"\r\n",
        // A line break inside quotes: the rows after it stay rows 2 and 3.
        "1\t\"a\nb\"\r\n2\t3\r\n4\t5\r\n",
        "\"first\nsecond\"\r\n20.5\r\n30.5\r\n40.5\r\n",
        // A line break of CR LF inside quotes.
        "\"1\r\n2\"\t5\r\n6\t7\r\n8\t9\r\n",
        // A tab inside quotes: one cell, not two.
        "\"x\ty\"\t7\r\n8\t9\r\n",
        // Doubled quotes, and no line end after the last row.
        "\"say \"\"hi\"\"\"\t1\r\n2\t3\r\n4\t5",
        // A column without a line end after its last number.
        "10.5\r\n11.5\r\n12.5",
        // An empty quoted cell, and an empty cell.
        "\"\"\t2.5\r\n\t3.5\r\n4.5\t\"4.75\"\r\n",
    };
    return v;
}

}  // namespace

int spreadsheetTexts() {
    return static_cast<int>(sheets().size());
}

std::string spreadsheetText(int k) {
    const std::vector<std::string>& v = sheets();
    return v[static_cast<std::size_t>(k) % v.size()];
}

}  // namespace explorer
