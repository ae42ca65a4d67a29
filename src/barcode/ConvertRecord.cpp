#include "barcode/ConvertRecord.h"

#include "barcode/Codabar.h"
#include "barcode/Code128.h"
#include "barcode/Code39.h"
#include "barcode/Code93AndITF.h"
#include "barcode/RecordReader.h"
#include "barcode/UpcEan.h"

namespace tp {

void ConvertRecord(BarcodeRecord& record, const OptionsRecord& options, std::string& code128Pending) {
    switch (record.Letter) {
    case LetterEAN8:
        ConvertEAN8(record, options);
        break;
    case LetterUPCE:
        ConvertUPCE(record, options);
        break;
    case LetterEAN13:
        if (!record.Data.empty() && record.Data.front() == '0')
            ConvertUPCA(record, options);
        else
            ConvertEAN13(record, options);
        break;
    case LetterITF:
        ConvertITF(record, options);
        break;
    case LetterCode128:
        ConvertCode128(record, options, code128Pending);
        break;
    case LetterCode93:
        ConvertCode93(record, options);
        break;
    case LetterCode39:
        ConvertCode39(record, options);
        break;
    case LetterCodabar:
        ConvertCodabar(record, options);
        break;
    default:
        break;
    }
}

} // namespace tp
