// Supplier records: the next free code, the bytes a save writes, an edit
// saved from the record at its own number, and codes read whole.
#include <cstring>

#include "tests/payables/suppliers_fixture.h"

namespace vezna::test {
namespace {

struct Suppliers : PayablesAgency {
    // Index entries for the given codes only (records are not needed to
    // find the free code).
    void onlyCodes(const std::vector<int16_t>& codes)
    {
        // Only the index in memory is replaced; the data files keep their suppliers. Record
        // numbers are made up as position + 1, so {100, 101, 103} becomes {1, 100}, {2, 101}, {3,
        // 103}, and SupplierCount is set to match.
        a.ds.SupplierIndex.clear();
        for (size_t i = 0; i < codes.size(); ++i)
            a.ds.SupplierIndex.push_back({static_cast<int32_t>(i + 1), codes[i]});
        a.ds.SupplierCount = static_cast<int32_t>(codes.size());
    }
};

TEST_F(Suppliers, TheProposedCodeIsTheLowestFreeOneFrom100)
{
    // A gap before the first code counts, so {101, 102} gives 100. In the last case 5 and 99 lie
    // below the range and 10000 above it, which leaves 100 as the one code taken and 101 as the
    // answer.
    const struct {
        std::vector<int16_t> codes;
        int16_t proposed;
    } cases[] = {
        {{}, 100},
        {{100, 101, 103}, 102},
        {{101, 102}, 100},
        {{100, 101, 102, 103, 104, 105}, 106},
        {{5, 99, 100, 10000}, 101},
    };
    for (const auto& c : cases) {
        onlyCodes(c.codes);
        EXPECT_EQ(NextSupplierCode(a.ds), c.proposed) << ::testing::PrintToString(c.codes);
    }
}

TEST_F(Suppliers, WhenNoCodeUpTo9999IsFreeAnAddIsRefused)
{
    std::vector<int16_t> all;
    // 9900 codes fill the range. The loop ends because c reaches 10000, which an int16_t still
    // holds.
    for (int16_t c = 100; c <= 9999; ++c) all.push_back(c);
    onlyCodes(all);
    EXPECT_EQ(NextSupplierCode(a.ds), 0);
    const std::string before = a.bytes("pyb.dta");
    a.messages.expect("Maximum Number Reached ", Buttons::OK, Icon::Exclamation, "Attention");
    SupplierFields f;
    f.Name = "ONE TOO MANY";
    // NextSupplierCode hands on 0 for no free code, and AddSupplier has to refuse it before
    // writing.
    EXPECT_EQ(AddSupplier(a.ds, NextSupplierCode(a.ds), f), 0);
    EXPECT_EQ(a.bytes("pyb.dta"), before) << "no supplier with code 0";
}

TEST_F(Suppliers, AnAddWritesEveryFieldAndJoinsBothIndexes)
{
    SupplierFields f;
    // The leading blanks are stored as typed, yet the pick list below finds the name by the key
    // GRAND.
    f.Name = "  GRAND CRUISES";
    f.Street = "7 QUAY";
    f.Street2 = "PIER 4";
    f.City = "PORTSIDE";
    f.Zip = "12345";
    f.Phone1 = "555-0101";
    f.Phone2 = "555-0102";
    f.Misc = "TX-99";
    f.ClassLine = "";  // none chosen
    f.Fod = true;
    f.SalesTax = false;
    f.Rate = ".12";
    f.Purge = true;
    const size_t before = a.bytes("pyb.dta").size() / PybLen;
    // Codes 100 to 105 are taken after SetUp, so the new supplier gets 106, and its record goes
    // right behind the last one, at before + 1.
    const int32_t recordNo = AddSupplier(a.ds, NextSupplierCode(a.ds), f);
    ASSERT_EQ(recordNo, static_cast<int32_t>(before + 1));
    const std::string r = RecordAt(a.bytes("pyb.dta"), PybLen, before + 1);
    EXPECT_EQ(TextAt(r, pyb::Name, 32), Pad("  GRAND CRUISES", 32));
    EXPECT_EQ(TextAt(r, pyb::Street, 25), Pad("7 QUAY", 25));
    EXPECT_EQ(TextAt(r, pyb::Street2, 25), Pad("PIER 4", 25));
    EXPECT_EQ(TextAt(r, pyb::City, 25), Pad("PORTSIDE", 25));
    EXPECT_EQ(TextAt(r, pyb::Zip, 11), Pad("12345", 11));
    EXPECT_EQ(TextAt(r, pyb::Phones, 12), Pad("555-0101", 12));
    EXPECT_EQ(TextAt(r, pyb::Phone2, 12), Pad("555-0102", 12));
    EXPECT_EQ(TextAt(r, pyb::Misc, 10), Pad("TX-99", 10));
    EXPECT_EQ(IntegerAt(r, pyb::Number), 106);
    EXPECT_EQ(TextAt(r, pyb::Class, 1), "M") << "an unchosen class is MISC";
    EXPECT_EQ(TextAt(r, pyb::Fod, 1), "Y");
    EXPECT_EQ(TextAt(r, pyb::SalesTax, 3), "NO ");
    EXPECT_FLOAT_EQ(SingleAt(r, pyb::Rate), 0.12f);
    EXPECT_EQ(TextAt(r, pyb::Purge, 1), "X") << "a new supplier owes nothing";
    EXPECT_EQ(IntegerAt(r, pyb::Reserved170), 0);
    for (size_t off : {pyb::Purchases, pyb::Payments, pyb::Balance, pyb::Future}) EXPECT_EQ(DoubleAt(r, off), 0);

    SupplierRecord found;
    int32_t at = 0;
    ASSERT_TRUE(FindSupplier(a.ds, 106, found, &at));
    EXPECT_EQ(at, recordNo);
    PickList list;
    ListSuppliersByKey(a.ds, "GRAND", list);
    ASSERT_EQ(list.size(), 1u);
    // A pick list entry holds the code, FD for a supplier with Fod set or US for one without, and
    // the name in 25 characters instead of the stored 32.
    EXPECT_EQ(list[0], " 106 FD " + Pad("  GRAND CRUISES", 25));
    EXPECT_EQ(NextSupplierCode(a.ds), 107);
}

TEST_F(Suppliers, AnEmptyNameIsStoredAsItStands)
{
    SupplierFields f;
    f.ClassLine = " BUS/AUTO ";
    const int32_t recordNo = AddSupplier(a.ds, 106, f);
    // Stops here on a refused add, because recordNo is used next to cut out a record and records
    // count from 1.
    ASSERT_GT(recordNo, 0);
    const std::string r = RecordAt(a.bytes("pyb.dta"), PybLen, static_cast<size_t>(recordNo));
    EXPECT_EQ(TextAt(r, pyb::Name, 32), Blanks(32));
    EXPECT_EQ(TextAt(r, pyb::Class, 1), "B");
}

TEST_F(Suppliers, AnEditSavesTheRecordAtItsOwnNumberAndKeepsItsTotals)
{
    // The hotel owes money; the shared buffer holds another supplier, as
    // after any look-up elsewhere.
    const int32_t hotel = supplierRecordNo(102);
    SupplierRecord r;
    a.ds.file(PybFile).get(hotel, r);
    r.TotalPurchases = 300;
    r.TotalPayments = 100;
    r.Balance = 200;
    a.ds.file(PybFile).put(hotel, r);
    const std::string tour = supplier(103);
    SupplierRecord other;
    ASSERT_TRUE(FindSupplier(a.ds, 103, other));
    // If the save started from this shared buffer, the hotel's record would take over number 103
    // and the tour company's totals. The checks below on 102, 300 and 200 would then fail.
    a.ds.Supplier = other;

    SupplierFields f = ShownSupplierFields(r);
    f.Name = "AZURE HOTELS";
    f.Purge = true;
    ASSERT_TRUE(SaveEditedSupplier(a.ds, hotel, f));

    const std::string saved = supplier(102);
    EXPECT_EQ(TextAt(saved, pyb::Name, 32), Pad("AZURE HOTELS", 32));
    EXPECT_EQ(IntegerAt(saved, pyb::Number), 102);
    EXPECT_EQ(TextAt(saved, pyb::Class, 1), "H");
    EXPECT_EQ(DoubleAt(saved, pyb::Purchases), 300);
    EXPECT_EQ(DoubleAt(saved, pyb::Balance), 200);
    EXPECT_EQ(TextAt(saved, pyb::Purge, 1), " ") << "a supplier still owed 200 is not marked";
    EXPECT_EQ(supplier(103), tour);

    // The name pick lists follow the new name at once.
    PickList list;
    ListSuppliersByKey(a.ds, "AZURE", list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].substr(0, 8), " 102 US ");
    list.clear();
    ListSuppliersByKey(a.ds, "BLUE", list);
    EXPECT_TRUE(list.empty());
}

TEST_F(Suppliers, ThePurgeMarkNeedsABalanceWithinTwoCents)
{
    const int32_t hotel = supplierRecordNo(102);
    // The limit is strict and applies to the size of the balance: 0.019 either way is marked, 0.02
    // either way is not. The third case leaves an X on file, so the fourth also shows that a save
    // takes an old mark off.
    const struct {
        double balance;
        const char* mark;
    } cases[] = {{0, "X"}, {0.019, "X"}, {-0.019, "X"}, {0.02, " "}, {-0.02, " "}, {15, " "}};
    for (const auto& c : cases) {
        SupplierRecord r;
        a.ds.file(PybFile).get(hotel, r);
        r.Balance = c.balance;
        a.ds.file(PybFile).put(hotel, r);
        SupplierFields f = ShownSupplierFields(r);
        f.Purge = true;
        ASSERT_TRUE(SaveEditedSupplier(a.ds, hotel, f));
        EXPECT_EQ(TextAt(supplier(102), pyb::Purge, 1), c.mark) << c.balance;
    }
}

TEST_F(Suppliers, ATypedCodeIsReadWhole)
{
    // A leading blank is accepted. 102 is a real supplier, so if 65638 wrapped, the look-up would
    // wrongly find BLUE HOTELS.
    SupplierRecord r;
    const struct {
        const char* typed;
        bool found;
    } cases[] = {{"102", true}, {" 103", true}, {"65638", false}, {"32870", false}, {"0", false}, {"ABC", false}};
    // 65638 and 32870 would wrap to 102 and -32666 in an Integer.
    for (const auto& c : cases) EXPECT_EQ(FindTypedSupplier(a.ds, c.typed, r), c.found) << c.typed;
}

// A record whose fields were never written holds zero bytes; the edit boxes
// show them as blanks, and a zero byte inside a name as one blank.
TEST(ShownSupplier, ZeroBytesShowAsBlanks)
{
    SupplierRecord r{};
    // memcpy with a length is needed because a string copy would stop at the first zero byte. The
    // two zeros inside the name come out as two blanks, while the unwritten bytes behind CD are
    // cut off.
    std::memcpy(r.SupplierName.c, "AB\0\0CD", 6);
    std::memcpy(r.SupplierCity.c, "\0\0PARIS", 7);
    const SupplierFields f = ShownSupplierFields(r);
    EXPECT_EQ(f.Name, "AB  CD");
    // The two zero bytes before PARIS count as leading blanks, and these are dropped.
    EXPECT_EQ(f.City, "PARIS");
    EXPECT_EQ(f.Street, "");
    EXPECT_EQ(f.Zip, "");
}

} // namespace
} // namespace vezna::test
