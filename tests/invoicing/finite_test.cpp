// Rates and amounts that are not finite numbers (a damaged settings file, a
// damaged invoice) and an exchange rate of 0 on an edit that moves a line
// away from an FOD supplier: the save refuses before it writes, so no NaN or
// infinity reaches a file.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/invoicing/desk.h"

namespace vezna::test {
namespace {

// Every ordered comparison with NaN is false, so a test such as rate <= 0 lets it through;
// infinity passes a test for a positive number. Both need a test of their own.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

const TestLine Hotel{.supplier = 201, .passengers = 1, .cost = 100, .fare = 120};
const TestLine FodTour{.supplier = 202, .passengers = 1, .cost = 100, .fare = 120};

// Gives back the outcome alone; the snapshots and the expected messages of the tests cover the
// rest.
SaveOutcome Save(Desk& d) { return SaveInvoice(d.ds(), d.work, d.screen).Outcome; }

TEST(FiniteAmounts, AnEditAtRateZeroAwayFromAnFodLineWithoutPassengersIsRefused)
{
    Desk d;
    const int32_t number = d.saveNew(300, {{.supplier = 202, .passengers = 0, .cost = 100, .fare = 100}});
    // The rate goes bad only after the invoice is on file, because a new invoice needs a usable
    // one to be saved at all. The stored line has 0 passengers, so 0 x 100 leaves nothing to
    // convert, and the save must still refuse.
    d.ds().Defaults.FodExchangeRate = 0;
    WriteDefaults(d.ds());
    d.editInvoice(number);
    d.typeDetail(1, Hotel);
    // Taken after the typing, so that a difference found later can only come from Save.
    const auto before = d.snapshot();
    d.a.messages.expect("Enter Exchange Rate Under Setup", Buttons::OK, Icon::Exclamation, "Attention!");
    EXPECT_EQ(static_cast<int>(Save(d)), static_cast<int>(SaveOutcome::Ended));
    EXPECT_EQ(d.snapshot(), before);
}

TEST(FiniteAmounts, RatesThatAreNotFiniteAreRefused)
{
    // Each case spoils one rate and leaves the other usable, so the message shows which of the two
    // was refused.
    const struct {
        float fodRate;
        float taxRate;
        const char* message;
    } cases[] = {
        {NaN, 0.07f, "Enter Exchange Rate Under Setup"},
        {Inf, 0.07f, "Enter Exchange Rate Under Setup"},
        {-Inf, 0.07f, "Enter Exchange Rate Under Setup"},
        {1.25f, NaN, "Enter Sales Tax Rate Under Setup"},
        {1.25f, Inf, "Enter Sales Tax Rate Under Setup"},
    };
    for (const auto& c : cases) {
        Desk d;
        d.ds().Defaults.FodExchangeRate = c.fodRate;
        d.ds().Defaults.SalesTaxRate = c.taxRate;
        WriteDefaults(d.ds());
        d.newInvoice(300);
        // The FOD line is there so that the exchange rate matters to this invoice.
        d.enterLines({Hotel, FodTour});
        const auto before = d.snapshot();
        d.a.messages.expect(c.message, Buttons::OK, Icon::Exclamation, "Attention!");
        EXPECT_EQ(static_cast<int>(Save(d)), static_cast<int>(SaveOutcome::Ended)) << c.message;
        EXPECT_EQ(d.snapshot(), before) << c.fodRate << " " << c.taxRate;
    }
}

TEST(FiniteAmounts, AStoredInvoiceWithAnAmountThatIsNotFiniteIsNotPostedAgainst)
{
    for (size_t offset : {inv::LineBaseCost, inv::LineTax, inv::CashPaid}) {
        Desk d;
        const int32_t number = d.saveNew(300, {Hotel}, 20);
        // The stored invoice is damaged: one of its Singles holds NaN.
        int32_t recordNo = 0;
        ASSERT_TRUE(FindInvoice(d.ds(), number, d.ds().Invoice, &recordNo));
        std::string inv = d.record("inv.dta", InvLen, static_cast<size_t>(recordNo));
        // Copied as raw bytes, since a field in the record need not be aligned for a float.
        std::memcpy(inv.data() + offset, &NaN, sizeof NaN);
        d.ds().file(InvFile).write(recordNo, inv.data());

        d.editInvoice(number);
        d.typeDetail(1, Hotel);
        // The same 20 as at the first save, so the typed values are sound and only the stored NaN
        // can cause the refusal.
        d.screen.CashText = "20";
        const auto before = d.snapshot();
        d.a.messages.expect("Invalid Amount! Invoice Not Saved", Buttons::OK, Icon::Exclamation, "Attention!");
        EXPECT_EQ(static_cast<int>(Save(d)), static_cast<int>(SaveOutcome::Ended)) << offset;
        EXPECT_EQ(d.snapshot(), before) << offset;
    }
}

} // namespace
} // namespace vezna::test
