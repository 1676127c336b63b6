// The work file of the invoice on screen and the ticket counter.
#include <gtest/gtest.h>

#include "invoicing/invoicelines.h"
#include "tests/invoicing/desk.h"

namespace vezna::test {
namespace {

struct WorkFile : ::testing::Test {
    Desk d;
};

TEST_F(WorkFile, OpensWithFourClearedLines)
{
    OpenWorkFile(d.ds(), d.work);
    EXPECT_EQ(d.work.WorkLineCount, 4);
    EXPECT_EQ(d.work.CurrentDetail, 1);
    const std::string pyx = d.bytes("pyx");
    ASSERT_EQ(pyx.size(), 4 * PydLen);
    // One line from the middle stands for the four. Cleared means spaces in text fields and zero
    // in numbers, not zero bytes throughout.
    const std::string line = RecordAt(pyx, PydLen, 3);
    EXPECT_EQ(TextAt(line, pyd::EntryDate, 8), std::string(8, ' '));
    EXPECT_EQ(TextAt(line, pyd::Payee, 32), std::string(32, ' '));
    EXPECT_EQ(DoubleAt(line, pyd::Amount), 0);
    EXPECT_EQ(IntegerAt(line, pyd::Supplier), 0);

    CloseWorkFile(d.ds(), d.work);
    // A size of -1 means that the file does not exist: closing deletes the work file and sets the
    // current detail back to 0.
    EXPECT_EQ(d.a.dir.size("pyx"), -1);
    EXPECT_FALSE(d.work.isOpen());
    EXPECT_EQ(d.work.CurrentDetail, 0);
}

TEST_F(WorkFile, ShortLeftoverIsMadeUpToFourLines)
{
    // One record is left where four are needed, so opening has to add three. What becomes of the
    // leftover line's content is not checked here.
    d.a.dir.writeBytes("pyx", std::string(PydLen, 'x'));
    OpenWorkFile(d.ds(), d.work);
    EXPECT_EQ(d.work.WorkLineCount, 4);
    EXPECT_EQ(d.bytes("pyx").size(), 4 * PydLen);
}

TEST_F(WorkFile, StoredDetailHoldsTheScreen)
{
    d.newInvoice(300);
    // Left empty so that the date has to come from the agency's clock, which stands at 15-03-24.
    // The store returns the date it used, and the line's entry date must agree with it.
    d.screen.AccountingDate = "";
    d.screen.PaymentMethod = "CrCARD";
    d.typeDetail(1, {.supplier = 201, .passengers = 2, .cost = 150.5, .fare = 160, .tax = 12, .tax2 = 3,
                     .card = 40, .commission = ".08", .salesTax = "Y", .ticket = "H123", .conjunction = true});
    d.screen.Detail.CardNumber = "4111 2222";
    const std::string date = StoreInvoiceDetail(d.ds(), d.work, d.screen.Detail, d.context());
    EXPECT_EQ(date, "15-03-24"); // an empty accounting date is today

    const std::string l = RecordAt(d.bytes("pyx"), PydLen, 1);
    EXPECT_EQ(TextAt(l, pyd::EntryDate, 8), "15-03-24");
    EXPECT_EQ(TextAt(l, pyd::Reference, 10), Padded("H123", 10));
    EXPECT_EQ(TextAt(l, pyd::Description, 22), Padded("JONES MARY", 22));
    EXPECT_EQ(TextAt(l, pyd::Conj, 10), Padded("CONJ", 10));
    EXPECT_EQ(IntegerAt(l, pyd::Supplier), 201);
    // Only the first letter of "CrCARD" is kept, as the field is a single character.
    EXPECT_EQ(TextAt(l, pyd::PayMethod, 1), "C");
    // Payee name, FOD flag and class are not among the typed values; they follow from supplier
    // 201.
    EXPECT_EQ(TextAt(l, pyd::Payee, 32), Padded("GRAND HOTEL", 32));
    EXPECT_EQ(TextAt(l, pyd::FodFlag, 1), "N");
    EXPECT_EQ(TextAt(l, pyd::ItemClass, 1), "H");
    EXPECT_EQ(TextAt(l, pyd::SalesTax, 1), "Y");
    EXPECT_EQ(IntegerAt(l, pyd::Client), 300);
    EXPECT_EQ(IntegerAt(l, pyd::Passengers), 2);
    EXPECT_DOUBLE_EQ(DoubleAt(l, pyd::UnitBaseCost), 150.5);
    EXPECT_EQ(DoubleAt(l, pyd::UnitTax), 12);
    // The second tax and the card amount are stored in single precision, the other amounts in
    // double, so each has to be read at its own width.
    EXPECT_EQ(SingleAt(l, pyd::UnitTax2), 3.0f);
    EXPECT_EQ(SingleAt(l, pyd::UnitCard), 40.0f);
    // The typed ".08" is stored as the fraction 0.08, not turned into an amount.
    EXPECT_DOUBLE_EQ(DoubleAt(l, pyd::UnitCommission), 0.08);
    EXPECT_EQ(DoubleAt(l, pyd::UnitBaseFare), 160);
    // The one typed fare of 160 ends up in both the base and the standard fare.
    EXPECT_EQ(DoubleAt(l, pyd::UnitStdFare), 160);
    EXPECT_EQ(TextAt(l, pyd::Reserved192, 3), "   ");
    // The card number is held in the work state until the invoice is saved.
    EXPECT_EQ(d.work.PendingCard1, "4111 2222");
    EXPECT_TRUE(d.work.PendingCard2.empty());
    // The payment buffer is left cleared.
    EXPECT_EQ(int16_t{d.ds().Payment.SupplierNumber}, 0);
}

TEST_F(WorkFile, AgencyClientLineCarriesThePassengerName)
{
    d.newInvoice(301);
    // The leading spaces must be gone in the stored line, where the name starts at the first
    // character.
    d.screen.Passenger.Name = "  TRAVELLER TOM";
    d.typeDetail(1, {.supplier = 201, .passengers = 1, .cost = 10, .fare = 10});
    d.storeShown();
    EXPECT_EQ(TextAt(RecordAt(d.bytes("pyx"), PydLen, 1), pyd::Description, 22), Padded("TRAVELLER TOM", 22));
}

TEST_F(WorkFile, TicketCounter)
{
    // The next number is the ticket plus 1, or plus 2 with a conjunction ticket: 700 gives 701 or
    // 702. Classes A and R move the counter, H does not. Spaces and leading zeros are accepted,
    // but a letter or an empty text is not. 9999999999 is refused because the next number would
    // need eleven digits and the field holds ten.
    const struct {
        const char* ticket;
        const char* supplierClass;
        bool conjunction;
        bool moves;
        // A ten-digit ticket number does not fit into 32 bits; a double holds it exactly.
        double next;
    } cases[] = {
        {"700", "A", false, true, 701},      {"700", "A", true, true, 702},
        {"700", "R", false, true, 701},      {" 0700 ", "A", false, true, 701},
        {"7001234567", "A", false, true, 7001234568},
        {"700", "H", false, false, 0},       {"ABC", "A", false, false, 0},
        {"70A", "A", false, false, 0},       {"", "A", false, false, 0},
        {"9999999999", "A", false, false, 0},
    };
    for (const auto& c : cases) {
        // Each case gets an agency of its own, so that a counter moved by one case cannot make the
        // next one pass.
        Desk fresh;
        const std::string before = fresh.bytes("dfl.dta");
        InvoiceWork work;
        EXPECT_EQ(AdvanceTicketNumber(fresh.ds(), work, c.supplierClass, c.ticket, c.conjunction), c.moves)
            << c.ticket;
        const std::string after = fresh.bytes("dfl.dta");
        if (!c.moves) {
            // The whole settings file is compared, so a refused ticket must not cause any write to
            // it that changes a byte.
            EXPECT_EQ(after, before) << c.ticket;
            continue;
        }
        EXPECT_EQ(work.NextTicketNumber, c.next) << c.ticket;
        EXPECT_EQ(TextAt(after, dfl::LastTicket, 10), Padded(TicketNumberText(c.next), 10)) << c.ticket;
        InvoiceWork loaded;
        // Read back into an empty work state, which shows that the number comes from the settings
        // file and not from memory.
        LoadNextTicketNumber(fresh.ds(), loaded);
        EXPECT_EQ(loaded.NextTicketNumber, c.next);
    }
    EXPECT_EQ(TicketNumberText(701), "701");
    // Ten digits must come out in full, without an exponent or decimals.
    EXPECT_EQ(TicketNumberText(7001234568.0), "7001234568");
}

TEST_F(WorkFile, StoringAnAirlineTicketMovesTheCounter)
{
    d.newInvoice(300);
    d.typeDetail(1, {.supplier = 205, .passengers = 1, .cost = 10, .fare = 10, .ticket = "700", .conjunction = true});
    d.storeShown();
    // Storing the detail is enough to move the counter, before the invoice itself is saved: 700
    // with a conjunction ticket gives 702, in memory and on disk alike.
    EXPECT_EQ(d.work.NextTicketNumber, 702);
    EXPECT_EQ(TextAt(d.bytes("dfl.dta"), dfl::LastTicket, 10), Padded("702", 10));
}

TEST_F(WorkFile, RebuiltFromTheStoredInvoice)
{
    InvoiceRecord r;
    ClearInvoiceRecord(r);
    InvoiceLine one;
    one.Supplier = 200;
    one.Passengers = 2;
    one.BaseCost = 400;
    one.Commission = 40;
    // The three amounts differ from one another (400, 410, 420), so that a mix-up of cost, base
    // fare and standard fare shows.
    one.BaseFare = 410;
    one.StdFare = 420;
    one.Tax = 20;
    one.Tax2 = 5;
    one.CardAmount = 30;
    one.Ticket = "7001";
    one.SalesTax = "Y";
    one.Conj = "CONJ";
    one.PayMethod = "C";
    SetInvoiceLine(r, 1, one);
    InvoiceLine two;
    two.Supplier = 201;
    two.Passengers = 1;
    two.BaseFare = 99;
    SetInvoiceLine(r, 2, two);
    r.CardNumber[0] = "4111";

    // A work file left from an earlier run is overwritten.
    d.a.dir.writeBytes("pyx", std::string(4 * PydLen, 'x'));
    // Returns the number of lines in use, here 2, while the file itself keeps its four lines.
    EXPECT_EQ(RebuildWorkLines(d.ds(), d.work, r), 2);
    EXPECT_EQ(d.work.WorkLineCount, 4);
    EXPECT_EQ(d.work.CurrentDetail, 1);
    EXPECT_EQ(d.work.PendingCard1, "4111");
    EXPECT_EQ(int16_t{d.ds().Payment.SupplierNumber}, 200);

    const std::string pyx = d.bytes("pyx");
    const std::string l = RecordAt(pyx, PydLen, 1);
    EXPECT_EQ(DoubleAt(l, pyd::UnitBaseCost), 400);
    EXPECT_EQ(DoubleAt(l, pyd::UnitBaseFare), 410);
    EXPECT_EQ(DoubleAt(l, pyd::UnitStdFare), 420);
    EXPECT_EQ(IntegerAt(l, pyd::Passengers), 2);
    EXPECT_EQ(DoubleAt(l, pyd::UnitCommission), 40);
    EXPECT_EQ(IntegerAt(l, pyd::Supplier), 200);
    EXPECT_EQ(DoubleAt(l, pyd::UnitTax), 20);
    EXPECT_EQ(TextAt(l, pyd::Reference, 10), Padded("7001", 10));
    EXPECT_EQ(TextAt(l, pyd::SalesTax, 1), "Y");
    EXPECT_EQ(SingleAt(l, pyd::UnitCard), 30.0f);
    EXPECT_EQ(TextAt(l, pyd::Conj, 10), Padded("CONJ", 10));
    EXPECT_EQ(SingleAt(l, pyd::UnitTax2), 5.0f);
    EXPECT_EQ(TextAt(l, pyd::PayMethod, 1), "C");
    // The invoice lines carry no entry date, so that field stays blank in the rebuilt line.
    EXPECT_EQ(TextAt(l, pyd::EntryDate, 8), std::string(8, ' '));
    EXPECT_EQ(TextAt(RecordAt(pyx, PydLen, 4), pyd::Payee, 32), std::string(32, ' '));
    EXPECT_EQ(DoubleAt(RecordAt(pyx, PydLen, 2), pyd::UnitBaseFare), 99);
}

TEST(InvoiceLines, LineFourLiesApartFromTheArrays)
{
    InvoiceRecord r;
    ClearInvoiceRecord(r);
    for (int n = 1; n <= 4; ++n) {
        InvoiceLine l;
        l.Supplier = static_cast<int16_t>(100 + n);
        l.BaseCost = static_cast<float>(10 * n);
        l.PayMethod = "C";
        SetInvoiceLine(r, n, l);
    }
    // The record is examined as raw bytes, because its layout in memory is what goes to the file.
    std::string bytes(reinterpret_cast<const char*>(&r), sizeof r);
    EXPECT_EQ(IntegerAt(bytes, inv::LineSupplier), 101);
    EXPECT_EQ(IntegerAt(bytes, inv::LineSupplier + 4), 103);
    EXPECT_EQ(SingleAt(bytes, inv::LineBaseCost + 8), 30.0f);
    EXPECT_EQ(IntegerAt(bytes, inv::Supplier4), 104);
    EXPECT_EQ(SingleAt(bytes, inv::BaseCost4), 40.0f);
    // The payment letters are the exception: those of all four lines lie side by side.
    EXPECT_EQ(TextAt(bytes, inv::PayMethod, 4), "CCCC");
    // The getter hides the split, so callers can use line numbers 1 to 4 alike.
    EXPECT_EQ(GetInvoiceLine(r, 4).Supplier, 104);
    EXPECT_EQ(GetInvoiceLine(r, 2).BaseCost, 20.0f);
}

} // namespace
} // namespace vezna::test
