#include "barcode/WindowStartOptions.h"

namespace tp {
namespace {

void SetIdentifier(SymbologyOptions& page, const char* id) {
    page.BarcodeID = id;
}

} // namespace

OptionsRecord WindowStartOptions() {
    OptionsRecord o;
    o.SetupUserID = "00000000";
    o.SetupSN = "00000000";
    o.SetupFirmware = "0000";
    o.SetupAuto = true;
    o.SetupCode128Enable = o.SetupCode39Enable = o.SetupITFEnable = true;
    o.SetupEANEnable = o.SetupCode93Enable = o.SetupCodabarEnable = true;

    o.GeneralHeaderTrailer = true;
    o.KBTerminator = 13;
    o.DeleteButtonEnable = true;

    SetIdentifier(o.UPCA, "A");
    SetIdentifier(o.UPCE, "E");
    SetIdentifier(o.EAN13, "F");
    SetIdentifier(o.EAN8, "FF");
    SetIdentifier(o.Code128, "K");
    SetIdentifier(o.Code39, "M");
    SetIdentifier(o.ITF, "I");
    SetIdentifier(o.Code93, "L");
    SetIdentifier(o.Codabar, "N");

    o.UPCA.CheckDigit = o.UPCA.NumberSystem = o.UPCA.NumSysAlways = true;
    o.EAN13.CheckDigit = true;
    o.EAN8.CheckDigit = true;
    o.ISBN.Header = true;
    o.ISBN.HeaderText = "ISBN ";
    o.ISBN.Format = 2; // with dashes
    o.ISSN.Header = true;
    o.ISSN.HeaderText = "ISSN ";
    o.ISSN.Format = 1; // with dashes
    o.Code128.FNC3Delete = true;
    o.Codabar.StartStop = 0; // start and stop characters dropped
    return o;
}

} // namespace tp
