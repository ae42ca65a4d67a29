#pragma once

class QWidget;

namespace tp::shell {

// "General": the symbologies the scanner reads, the header and trailer for all symbologies, the bar code
// identifier switch and the separator and end-of-file byte of the saved file.
QWidget* NewGeneralPage();

} // namespace tp::shell
