#include "barcode/UpcEan.h"

#include "barcode/BookNumbers.h"
#include "barcode/CheckDigits.h"
#include "barcode/SymbologyHeader.h"
#include "barcode/TextEdits.h"

namespace tp {

void ConvertUPCA(BarcodeRecord& record, const OptionsRecord& options) {
    const SymbologyOptions& page = options.UPCA;
    if (page.ToEAN) {
        ConvertEAN13(record, options);
        return;
    }
    DeleteFirst(record.Data); // the leading "0" that makes a UPC-A an EAN-13
    ApplyHeaderStep(record, page);
    if (!page.CheckDigit)
        DeleteLast(record.Data);
    if (!page.NumberSystem)
        DeleteFirst(record.Data);
    else if (!page.NumSysAlways && !record.Data.empty() && record.Data.front() == '0')
        DeleteFirst(record.Data);
}

void ConvertUPCE(BarcodeRecord& record, const OptionsRecord& options) {
    const SymbologyOptions& page = options.UPCE;
    // Only six body digits can be expanded or given a check digit; anything else is passed on as read.
    const bool wellFormed = record.Data.size() == 6 && AllDigits(record.Data);
    if (page.ToUPCA && wellFormed) {
        record.Data = "0" + ExpandUPCE(record.Data);
        ConvertUPCA(record, options);
        return;
    }
    ApplyHeaderStep(record, page);
    if (!wellFormed)
        return;
    if (page.CheckDigit)
        record.Data += UPCECheckDigit(record.Data);
    if (page.NumberSystem)
        record.Data.insert(0, 1, '0');
}

void ConvertEAN13(BarcodeRecord& record, const OptionsRecord& options) {
    const SymbologyOptions& page = options.EAN13;
    if (page.ConvertToISBN && IsISBN(record.Data)) {
        record.Data = EANToISBN(record.Data);
        ConvertISBN(record, options);
        return;
    }
    if (page.ConvertToISBN && IsISSN(record.Data)) {
        record.Data = EANToISSN(record.Data);
        ConvertISSN(record, options);
        return;
    }
    ApplyHeaderStep(record, page);
    if (!page.CheckDigit)
        DeleteLast(record.Data);
}

void ConvertEAN8(BarcodeRecord& record, const OptionsRecord& options) {
    ApplyHeaderStep(record, options.EAN8);
    if (!options.EAN8.CheckDigit)
        DeleteLast(record.Data);
}

} // namespace tp
