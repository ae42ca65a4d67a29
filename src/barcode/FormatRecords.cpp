#include "barcode/FormatRecords.h"

#include "barcode/ConvertRecord.h"
#include "barcode/RecordReader.h"
#include "barcode/SymbologyHeader.h"
#include "barcode/TimeStamp.h"

namespace tp {
namespace {

constexpr char LineEnd = '\r';
constexpr const char* DisabledTimeStamp = "[disabled]";

class RecordFormatter {
public:
    RecordFormatter(const OptionsRecord& options, const OutputFormat& format, FormatContext& context,
                    const TypeStringFunction& typeString)
        : m_options(options), m_format(format), m_context(context), m_typeString(typeString) {}

    FormatResult Run(std::span<const std::uint8_t> dataBuf) {
        m_result.LastLine = std::move(m_context.LastLine);
        if (!m_context.KeyboardWedgeMode)
            m_result.DownloadText.reserve(dataBuf.size() + dataBuf.size() / 4);
        std::size_t pos = 0;
        while (pos < dataBuf.size())
            FormatOne(ReadRecord(dataBuf, pos));
        m_result.Code128Pending = std::move(m_context.Code128Pending);
        return std::move(m_result);
    }

private:
    void FormatOne(const RawRecord& raw) {
        if (raw.Data.empty())
            return;
        if (raw.Letter != LetterCode128 && !m_context.Code128Pending.empty())
            FlushCode128Pending();

        m_record.Reset();
        m_record.Letter = raw.Letter;
        m_record.Data.assign(raw.Data);
        if (!raw.TimeStamp.empty())
            m_record.TimeStamp = FormatTimeStamp(raw.TimeStamp, m_options.TimeStampFormat);
        ConvertRecord(m_record, m_options, m_context.Code128Pending);
        if (m_record.Letter == LetterCode128 && m_record.Data.empty())
            return; // held back by FNC2, deleted for FNC3, or no start value
        AddHeaderTrailer(m_record, m_options);
        BuildLine();
        Deliver();
    }

    // Held-back Code 128 text becomes a line of its own, without fields, before the record that
    // ends the hold.
    void FlushCode128Pending() {
        BarcodeRecord pending;
        pending.Letter = LetterCode128;
        pending.Data = std::move(m_context.Code128Pending);
        m_context.Code128Pending.clear();
        ApplyHeaderStep(pending, m_options.Code128);
        AddHeaderTrailer(pending, m_options);
        m_result.LastLine = pending.Data;
        if (!m_context.KeyboardWedgeMode) {
            m_result.DownloadText += pending.Data;
            m_result.DownloadText += LineEnd;
        } else if (m_typeString) {
            m_typeString(pending.Data);
        }
    }

    void BuildLine() {
        m_line.clear();
        bool first = true;
        for (const std::uint8_t choice : m_format.Fields) {
            const std::string* value = FieldValue(choice);
            if (value == nullptr)
                continue;
            if (!first)
                m_line += m_format.Separator;
            first = false;
            m_line += *value;
        }
    }

    // The value of a field slot; nullptr for an empty slot (or an index that names no field).
    const std::string* FieldValue(std::uint8_t choice) {
        switch (choice) {
        case FieldBarcode:
            return &m_record.Data;
        case FieldUserID:
            return m_context.KeyboardWedgeMode ? &m_options.SetupUserID : &m_context.UserID;
        case FieldSerialNumber:
            return m_context.KeyboardWedgeMode ? &m_options.SetupSN : &m_context.SerialNumber;
        case FieldTimeDate:
            return m_options.TimeStampEnable ? &m_record.TimeStamp : &m_disabled;
        default:
            return nullptr;
        }
    }

    void Deliver() {
        if (!m_context.KeyboardWedgeMode) {
            m_result.DownloadText += m_line;
            m_result.DownloadText += LineEnd;
        }
        m_result.LastLine = m_line;
        m_result.LineAssembled = true;
    }

    const OptionsRecord& m_options;
    const OutputFormat& m_format;
    FormatContext& m_context;
    const TypeStringFunction& m_typeString;
    FormatResult m_result;
    BarcodeRecord m_record;
    std::string m_line;
    const std::string m_disabled = DisabledTimeStamp;
};

} // namespace

void AddHeaderTrailer(BarcodeRecord& record, const OptionsRecord& options) {
    if (options.GeneralHeaderTrailer) {
        record.Header = options.GeneralHeader ? options.GeneralHeaderText : std::string();
        record.Trailer = options.GeneralTrailer ? options.GeneralTrailerText : std::string();
    }
    // Built in place: the record's text keeps its storage from one record to the next.
    if (options.GeneralBarcodeID)
        record.Data.insert(0, record.Ident);
    record.Data.insert(0, record.Header);
    record.Data += record.Trailer;
}

FormatResult FormatRecords(std::span<const std::uint8_t> dataBuf, const OptionsRecord& options,
                           const OutputFormat& format, FormatContext context,
                           const TypeStringFunction& typeString) {
    return RecordFormatter(options, format, context, typeString).Run(dataBuf);
}

} // namespace tp
