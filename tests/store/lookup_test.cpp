/*
 * Checks look-ups by number and the text lines of the pick lists, against the chart and samples of
 * a first load and against four hand-made invoices. A look-up returns whether it found the number
 * and can also give the record's position in its file. A list call replaces the caller's list,
 * leaving it empty when nothing matches, but a blank key or client 0 leaves it untouched; the
 * "kept" entries test that difference.
 */
#include <gtest/gtest.h>

#include "store/lookup.h"
#include "tests/support/agency.h"

namespace vezna {
namespace {

using test::Agency;

std::string Padded(const std::string& s, size_t width)
{
    std::string r = s;
    r.resize(width, ' ');
    return r;
}

// std::stoi skips the leading blanks and stops at the first character after the digits, so " 100
// BANK" gives 100. A line without a leading number would make it throw.
std::vector<int> LeadingNumbers(const PickList& list)
{
    std::vector<int> v;
    for (const auto& line : list) v.push_back(std::stoi(line));
    return v;
}

TEST(Find, AccountByNumber)
{
    Agency a;
    a.load();
    int32_t recordNo = 0;
    ASSERT_TRUE(FindAccount(a.ds, 360, &recordNo));
    EXPECT_EQ(recordNo, 24);
    EXPECT_EQ(a.ds.Account.AccountName.trimmed(), "CURRENT EARNINGS");

    EXPECT_FALSE(FindAccount(a.ds, 361));
    EXPECT_EQ(int16_t{a.ds.Account.AccountNumber}, 360); // the buffer is left as it was
    EXPECT_TRUE(FindAccount(a.ds, 100));
    EXPECT_TRUE(FindAccount(a.ds, 680));
    // 99 and 999 lie below and above the chart, which runs from 100 to 680, while 361 above is a
    // gap inside it.
    EXPECT_FALSE(FindAccount(a.ds, 99));
    EXPECT_FALSE(FindAccount(a.ds, 999));
}

TEST(Find, NeverReadsPastTheEntriesThatExist)
{
    Agency a;
    a.load();
    // The index has 43 entries. 990 is larger than any key, so a search trusting the count of 60
    // would run on into entries 44 to 60.
    a.ds.AccountCount = 60; // more than the index holds
    EXPECT_TRUE(FindAccount(a.ds, 680));
    EXPECT_FALSE(FindAccount(a.ds, 990));
    a.ds.ClientCount = 0; // an empty file keeps look-ups away from old entries
    ClientRecord c{};
    EXPECT_FALSE(FindClient(a.ds, 100, c));
}

TEST(PickList, Accounts)
{
    Agency a;
    a.load();
    PickList list;
    ListAccountsByKey(a.ds, "1", list);
    EXPECT_EQ(LeadingNumbers(list), (std::vector<int>{100, 101, 102, 103, 104, 105, 110, 120, 121}));
    EXPECT_EQ(list[0], " 100 " + Padded("BANK-TRUST HOLDING", 25));

    // Blanks around the key are dropped, and one or two digits match as the beginning of a number:
    // 12 finds 120 and 121.
    ListAccountsByKey(a.ds, " 12 ", list);
    EXPECT_EQ(LeadingNumbers(list), (std::vector<int>{120, 121}));

    ListAccountsByKey(a.ds, "100", list); // a full number lists the whole chart in number order
    EXPECT_EQ(list.size(), 43u);
    EXPECT_EQ(LeadingNumbers(list).back(), 680);

    // XX asks for the whole list in name order.
    ListAccountsByKey(a.ds, "XX", list);
    ASSERT_EQ(list.size(), 43u);
    // Name order on the five-letter keys; equal keys keep record order.
    EXPECT_EQ(LeadingNumbers(list).front(), 120);
    EXPECT_EQ(LeadingNumbers(list)[1], 121);
    EXPECT_EQ(LeadingNumbers(list)[4], 670); // AGENT after the four ACCOUNTS
    EXPECT_EQ(list.back(), " 230 " + Padded("VACATION PAY HOLDING", 25));

    ListAccountsByKey(a.ds, "BANK", list);
    EXPECT_EQ(list.size(), 6u);
    // The name starts at position 5, after a blank, three digits and another blank.
    for (const auto& l : list) EXPECT_EQ(l.substr(5, 5), "BANK-");

    list = {"kept"};
    ListAccountsByKey(a.ds, "   ", list);
    EXPECT_EQ(list, PickList{"kept"});
}

TEST(PickList, SuppliersAndClients)
{
    Agency a;
    a.load();
    PickList list;
    ListSuppliersByKey(a.ds, "XX", list);
    ASSERT_EQ(list.size(), 2u);
    for (const auto& l : list) {
        EXPECT_EQ(l.substr(4, 4), " US ");
        // Four characters of number, four for the " US " column and 25 of name make 33.
        EXPECT_EQ(l.size(), 4u + 4u + 25u);
    }
    EXPECT_EQ(LeadingNumbers(list).size(), 2u);

    ListClientsByKey(a.ds, "XX", list);
    ASSERT_EQ(list.size(), 2u);
    for (const auto& l : list) EXPECT_EQ(l.size(), 4u + 1u + 32u);

    ListClientsByKey(a.ds, "SAMPLE", list); // six letters never match a five-letter key
    EXPECT_TRUE(list.empty());
    list = {"kept"};
    ListClientsByKey(a.ds, "", list);
    EXPECT_EQ(list, PickList{"kept"});

    ListAgentsByKey(a.ds, "XX", list); // the samples are individuals, not agents
    EXPECT_TRUE(list.empty());
}

// Loads once to create the data set, then writes inv.dta as a whole and loads again, because the
// invoice count and indexes are built from the file during loading. The files are closed in
// between so that the second load opens the new content.
struct InvoiceFixture : ::testing::Test {
    void SetUp() override
    {
        a.load();
        a.ds.closeAll();
        std::string inv;
        auto add = [&](int32_t number, int16_t client, const char* name, double total, double balance) {
            InvoiceRecord r{};
            r.InvoiceNumber = number;
            r.ClientNumber = client;
            r.InvoiceDate = "01-03-24";
            r.PassengerName = name;
            r.InvoiceTotal = total;
            r.Balance = balance;
            r.PaidMark = balance == 0 ? "X" : " ";
            inv.append(reinterpret_cast<const char*>(&r), sizeof r);
        };
        // The numbers are out of order on purpose: record order is 1005, 1010, 1002, 1000, which
        // differs from both number order and name order. The amounts 99.999 and 0.001 test
        // rounding to two decimals.
        add(1005, 100, "JONES MARY", 99.999, 0);
        add(1010, 100, "JONES MARY", 1250.5, 250.25);
        add(1002, 101, "BROWN PETER", 0.001, 0.001);
        add(1000, 100, "JONES MARY", 10, 10);
        a.dir.writeBytes("inv.dta", inv);
        a.load();
    }
    Agency a;
};

TEST_F(InvoiceFixture, ClientInvoicesFromTheHighestNumberDown)
{
    PickList list;
    ListClientInvoices(a.ds, 100, list);
    ASSERT_EQ(LeadingNumbers(list), (std::vector<int>{1010, 1005, 1000}));
    EXPECT_EQ(list[0], " 1010 01-03-24   1250.50    250.25 " + Padded("JONES MARY", 24) + std::string(10, ' ') + " ");
    // 99.999 is shown as 100.00. The zero balance leaves its columns blank, and the line ends with
    // the paid mark X.
    EXPECT_EQ(list[1], " 1005 01-03-24    100.00           " + Padded("JONES MARY", 24) + std::string(10, ' ') + "X");
    list = {"kept"};
    ListClientInvoices(a.ds, 0, list);
    EXPECT_EQ(list, PickList{"kept"});
}

TEST_F(InvoiceFixture, InvoicesByClientName)
{
    PickList list;
    ListInvoicesByKey(a.ds, "XX", list);
    ASSERT_EQ(list.size(), 4u);
    // A figure that would show as .00 shows as nothing.
    EXPECT_EQ(list[0], " 1002 01-03-24                     " + Padded("BROWN PETER", 24) + std::string(7, ' ') + " ");
    ListInvoicesByKey(a.ds, "JON", list);
    EXPECT_EQ(list.size(), 3u);
    InvoiceRecord r{};
    int32_t recordNo = 0;
    ASSERT_TRUE(FindInvoice(a.ds, 1000, r, &recordNo));
    // The result is the position in the file: 1000 is the lowest number but was written fourth.
    EXPECT_EQ(recordNo, 4);
    // 1001 falls between two existing numbers, so this miss lies inside the range of the index.
    EXPECT_FALSE(FindInvoice(a.ds, 1001, r));
}

} // namespace
} // namespace vezna
