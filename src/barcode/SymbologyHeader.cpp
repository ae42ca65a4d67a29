#include "barcode/SymbologyHeader.h"

namespace tp {

void ApplyHeaderStep(BarcodeRecord& record, const SymbologyOptions& page) {
    if (page.Header)
        record.Header = page.HeaderText;
    if (page.Trailer)
        record.Trailer = page.TrailerText;
    record.Ident = page.BarcodeID;
}

} // namespace tp
