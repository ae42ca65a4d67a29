#include "barcode/Code93AndITF.h"

#include "barcode/SymbologyHeader.h"
#include "barcode/TextEdits.h"

namespace tp {

void ConvertCode93(BarcodeRecord& record, const OptionsRecord& options) {
    ApplyHeaderStep(record, options.Code93);
}

void ConvertITF(BarcodeRecord& record, const OptionsRecord& options) {
    const SymbologyOptions& page = options.ITF;
    ApplyHeaderStep(record, page);
    if (page.CDCalculate && !page.CDInclude)
        DeleteLast(record.Data);
    if (page.RemoveLdg0 && !record.Data.empty() && record.Data.front() == '0')
        DeleteFirst(record.Data);
}

} // namespace tp
