#pragma once
// Hardcopy driver 10: the graphics layer's device requests drawn on the
// printer, one print job per output unless a PrinterDocument holds the job
// open across several outputs.

#include <string_view>

namespace tk {

void XXWIN(int request);
// The printer query status of the last initialisation (0 = usable).
int PrinterDriverQueryStatus();
void ResetPrinterDriver();
// The device description words of the printer, which its twin, the metafile
// driver, shares: gradient support as the graphics layer answers it.
void SetWindowsDeviceInfo(int colourCount);

// One printer document for every output started while it lives: the end
// of an output ends its page only, the next output's pages follow in the
// same document, and the document is ended (printed) with this object. A
// user who prints gets one job however many outputs the printing makes.
// The job bears NAME unless an output gives a title of its own.
class PrinterDocument {
  public:
    explicit PrinterDocument(std::string_view name = {});
    ~PrinterDocument();
    PrinterDocument(const PrinterDocument&) = delete;
    PrinterDocument& operator=(const PrinterDocument&) = delete;
};

}  // namespace tk
