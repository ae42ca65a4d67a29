#include "barcode/RecordReader.h"

#include "RecordBuffer.h"
#include "barcode/TimeStamp.h"

#include <gtest/gtest.h>
#include <vector>

namespace tp {
namespace {

using test::Buffer;
using test::Record;
using test::TimeStamped;

struct Read {
    char letter;
    std::string stamp, data;
};

std::vector<Read> ReadAll(const std::vector<std::uint8_t>& buffer) {
    std::vector<Read> records;
    std::size_t pos = 0;
    while (pos < buffer.size()) {
        const RawRecord r = ReadRecord(buffer, pos);
        records.push_back({r.Letter, std::string(r.TimeStamp), std::string(r.Data)});
    }
    return records;
}

TEST(RecordReader, RecordsEndAtTheNextLeadByte) {
    const auto records = ReadAll(Buffer({Record('F', "4006381333931"), Record('B', ""), Record('M', "AB")}));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].letter, 'F');
    EXPECT_EQ(records[0].data, "4006381333931");
    EXPECT_EQ(records[1].data, "");
    EXPECT_EQ(records[2].letter, 'M');
}

TEST(RecordReader, TimeStampedRecords) {
    struct Case {
        std::vector<std::uint8_t> buffer;
        std::vector<Read> expected;
    };
    const Case cases[] = {
        {Buffer({TimeStamped("123126235958", 'F', "0036000291452")}),
         {{'F', "123126235958", "0036000291452"}}},
        // 0x7F marks a time-stamped record too.
        {Buffer({"\xFF"
                 "010207080910B96385074"}),
         {{'B', "010207080910", "96385074"}}},
        // 11 characters, then a lead byte: no stamp, and that record is read normally.
        {Buffer({Record('T', "12312623595"), Record('F', "4006381333931")}), {{'F', "", "4006381333931"}}},
        // 12 characters, then a lead byte instead of the bar code's letter.
        {Buffer({Record('T', "123126235958"), Record('M', "X")}), {{'M', "", "X"}}},
        // Cut short by the end of the buffer: nothing left to read.
        {Buffer({Record('T', "1231")}), {{'T', "", ""}}},
        {Buffer({Record('T', "123126235958")}), {{'T', "", ""}}},
        {Buffer({Record('T', "123126235958F")}), {{'F', "123126235958", ""}}},
        {Buffer({Record('T', "")}), {{'T', "", ""}}},
    };
    for (const auto& c : cases) {
        const auto records = ReadAll(c.buffer);
        ASSERT_EQ(records.size(), c.expected.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].letter, c.expected[i].letter);
            EXPECT_EQ(records[i].stamp, c.expected[i].stamp);
            EXPECT_EQ(records[i].data, c.expected[i].data);
        }
    }
}

TEST(RecordReader, FirstByteIsTakenAsLeadWhateverItsBit7) {
    const auto records = ReadAll({'F', '1', '2'});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].letter, 'F');
    EXPECT_EQ(records[0].data, "12");
}

TEST(TimeStamp, Formats) {
    const std::string raw = "123126235958";
    EXPECT_EQ(FormatTimeStamp(raw, TimeStampMDY), "123126");
    EXPECT_EQ(FormatTimeStamp(raw, TimeStampDT), "12/31/26 23:59:58");
    EXPECT_EQ(FormatTimeStamp(raw, TimeStampMDYhm), "1231262359");
    EXPECT_EQ(FormatTimeStamp(raw, TimeStampMDYhms), "123126235958");
    EXPECT_EQ(FormatTimeStamp(raw, TimeStamphm), "2359");
    EXPECT_EQ(FormatTimeStamp(raw, TimeStamphms), "235958");
    EXPECT_EQ(FormatTimeStamp(raw, 9), "123126");
}

} // namespace
} // namespace tp
