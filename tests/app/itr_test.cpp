// The itinerary window offscreen, opened by the main window's Itinerary
// button: what it shows, a new itinerary saved and found again, the invoice
// it was opened for kept to the end, the refusals, the boxes that complete
// or refuse what was typed, printing, hints.
#include "invoicing/itr.h"
#include "tests/app/screen_fixture.h"
#include "tests/support/lengths.h"

namespace vezna {
namespace {

using test::MainWindowTest;
using test::MakeClient;
using test::MakeInvoice;

using test::ItnLen;

// Two clients with an invoice each let a test move the main window from one invoice to the other
// and see which of them an itinerary belongs to.
class ItineraryWindow : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        AddClient(MakeClient(123, "SMITH JOHN", "I"));
        AddClient(MakeClient(124, "DOE JANE", "I"));
        AddInvoice(MakeInvoice(1000, 123, "SMITH JOHN"));
        AddInvoice(MakeInvoice(1001, 124, "DOE JANE"));
    }

    // The main window with the invoice chosen in its invoice box, and the
    // itinerary window opened from its button.
    itr& OpenFor(ivc& w, const std::string& invoice)
    {
        // SetText moves no focus, so the look-up that leaving the box would start is called
        // directly.
        w.Text27.SetText(invoice);
        w.LookupInvoiceField();
        return Open(w);
    }
    itr& Open(ivc& w)
    {
        // The window is made active so that focus changes between its boxes take effect and fire
        // their handlers.
        w.Command5.click();
        itr* i = ui::Forms::Find<itr>();
        EXPECT_NE(i, nullptr);
        QApplication::setActiveWindow(i);
        return *i;
    }
    bool IsOpen()
    {
        // Deletions still pending are carried out first, so a window that has just been closed is
        // not counted as open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ui::Forms::IsLoaded("itr");
    }
    // The whole file as bytes, which is an empty string as long as nothing has been saved.
    std::string Itn() const { return agency.bytes("itn.dta"); }
    // Records are counted from 1.
    std::string Record(size_t n) const { return test::RecordAt(Itn(), ItnLen, n); }
    // Typed into a box and left for the next one.
    static void TypeAndLeave(ui::TextBox& box, const std::string& keys, ui::TextBox& next)
    {
        // The typed keys replace the selected text, and it is leaving the box that completes or
        // refuses the entry. With no keys the old text would stay, since nothing is pressed to
        // clear it.
        box.SetFocus();
        box.selectAll();
        QTest::keyClicks(&box, QString::fromStdString(keys));
        next.SetFocus();
    }
};

TEST_F(ItineraryWindow, ShowsFiveTabsTheFlightRowsAndTheFourLists)
{
    ivc& w = Start();
    itr& i = OpenFor(w, "1000");
    EXPECT_EQ(i.Caption(), "Itinerary");
    ASSERT_EQ(i.SSTab1.count(), 5);
    const char* tabs[] = {"Flight", "Cruise", "Package", "Hotel", "Car"};
    for (int t = 0; t < 5; ++t) EXPECT_EQ(i.SSTab1.tabText(t).toStdString(), tabs[t]);
    EXPECT_EQ(i.SSTab1.Tab(), itr::FlightTab);
    // Departure and arrival rows alternate, so an even index is a DP row and an odd one the AR row
    // that belongs to it.
    for (int r = 0; r < FlightRows; ++r) EXPECT_EQ(i.FlightMark[r].Caption(), r % 2 == 0 ? "DP" : "AR");
    // Besides its entries each list must have the first one chosen, so an untouched list still
    // stands for a value.
    const std::pair<ui::ComboBox*, std::vector<std::string>> lists[] = {
        {&i.Combo1, {"No", "Yes"}},
        {&i.Combo2, {"Early", "Late"}},
        {&i.Combo3, {"Inside", "Outside"}},
        {&i.Combo4, {"Daily", "Weekly", "Monthly"}},
    };
    for (const auto& [list, entries] : lists) {
        ASSERT_EQ(list->ListCount(), int(entries.size()));
        for (size_t e = 0; e < entries.size(); ++e) EXPECT_EQ(list->List(int(e)), entries[e]);
        EXPECT_EQ(list->ListIndex(), 0);
    }
    // One box is taken from each labelled group, because several boxes of an array can share a
    // caption. Text1[3], for one, must answer "City" although it is the fourth of its array.
    const std::pair<QWidget*, const char*> labels[] = {
        {&i.Text1[3], "City"},           {&i.text6[0], "Date"},         {&i.Text7[6], "Time"},
        {&i.text8[0], "Carrier"},        {&i.Text9[0], "Flight"},       {&i.Text10[0], "Fare Basis"},
        {&i.Text2[4], "Deck/Cabin No."}, {&i.Text2[6], "Date/Duration"}, {&i.Combo3, "Cabin"},
        {&i.Text5[7], "Deposit Due/Amt."}, {&i.Text5[13], "Car Type"},  {&i.Text11[2], "Address"},
        {&i.Text11[8], "# Rooms/Type"},  {&i.Text11[12], "Room Rate"},  {&i.Text12[8], "Extra Km-Mile "},
        {&i.Text12[13], "Dropoff Date/Time/Location"}, {&i.Text12[16], "Rate [Added Days]"}, {&i.Combo4, "Rental"},
    };
    for (const auto& [box, caption] : labels) EXPECT_EQ(i.LabelCaption(*box), caption);
    EXPECT_EQ(i.Label1.Caption(), "Comments");
    EXPECT_EQ(i.Command1.Caption(), "Sa&ve");
    EXPECT_EQ(i.command2.Caption(), "&Print");
    EXPECT_EQ(i.SSPanel3.Caption(), "E&xit");
    // The limit matches the stored width: towns take 15 bytes each in the record, which is why the
    // save test below reads the second one at 8 + 15.
    EXPECT_EQ(i.Text1[0].maxLength(), 15);
    EXPECT_EQ(i.Text12[2].maxLength(), 10);
    EXPECT_EQ(i.Text13.maxLength(), 60);
}

TEST_F(ItineraryWindow, ANewItinerarySavedOnceIsFoundAgainAsSaved)
{
    ivc& w = Start();
    itr& i = OpenFor(w, "1000");
    // Tag is "A" for an itinerary being added and "E" for one already stored; the record number
    // stays 0 until the first save gives it a place in the file.
    EXPECT_EQ(i.Tag, "A");
    EXPECT_EQ(i.RecordNumber(), 0);
    i.Text1[0].SetText("BOSTON");
    i.Text7[0].SetText("09:40 AM");
    i.Combo3.SetListIndex(1);  // outside
    i.Text11[0].SetText("GRAND HOTEL");
    i.Text11[8].SetText("2");
    // A zero amount is typed on purpose: it reads back as an empty box and not as "0".
    i.Text11[12].SetText("0");
    i.Text11[13].SetText("DIRECT");
    i.Text12[0].SetText("FAST CARS");
    i.Combo4.SetListIndex(0);  // daily
    i.Text3.SetText("FIRST");
    i.Text4.SetText("SECOND");
    i.Text13.SetText("THIRD");
    i.Command1.click();
    // Both the button's Tag and the record number change with the first save, and the number is
    // what lets a second save find the same record.
    EXPECT_EQ(i.Command1.Tag, "Y");
    EXPECT_EQ(i.RecordNumber(), 1);
    // A second save of the same opening rewrites the same record.
    i.Text1[1].SetText("LONDON");
    i.Command1.click();
    // Exactly one record's length proves that the second save did not append. The count and the
    // index must likewise stand at one and not two.
    ASSERT_EQ(Itn().size(), ItnLen);
    EXPECT_EQ(test::LongAt(Record(1), 0), 1000);
    // The invoice number fills bytes 0 to 3 and the client stands at 6. The towns begin at 8, so
    // LONDON, the second of them, is at 23.
    EXPECT_EQ(test::IntegerAt(Record(1), 6), 123);
    EXPECT_EQ(test::TextAt(Record(1), 8 + 15, 6), "LONDON");
    EXPECT_EQ(agency.ds.ItineraryCount, 1);
    EXPECT_EQ(agency.ds.ItineraryIndex.size(), 1);
    i.SSPanel3.click();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(agency.ds.ItineraryIndex.size(), 1);

    // The main window still has invoice 1000 chosen, so the same button now finds the stored
    // itinerary.
    itr& again = Open(w);
    EXPECT_EQ(again.Tag, "E");
    EXPECT_EQ(again.RecordNumber(), 1);
    // The saved mark belongs to one opening of the window, so it is blank again although the
    // record exists.
    EXPECT_EQ(again.Command1.Tag, "");
    EXPECT_EQ(again.Text1[0].Text(), "BOSTON");
    EXPECT_EQ(again.Text1[1].Text(), "LONDON");
    EXPECT_EQ(again.Text7[0].Text(), "09:40 AM");
    EXPECT_EQ(again.Combo3.Text(), "Outside");
    EXPECT_EQ(again.Combo4.Text(), "Daily");
    EXPECT_EQ(again.Text11[0].Text(), "GRAND HOTEL");
    EXPECT_EQ(again.Text11[8].Text(), "2");
    EXPECT_EQ(again.Text11[12].Text(), "");  // a room rate of 0
    EXPECT_EQ(again.Text11[13].Text(), "DIRECT");
    EXPECT_EQ(again.Text3.Text(), "FIRST");
    EXPECT_EQ(again.Text4.Text(), "SECOND");
    EXPECT_EQ(again.Text13.Text(), "THIRD");
    // The main screen marks the invoice as having one.
    again.Unload();
    w.Text27.SetText("1000");
    w.LookupInvoiceField();
    w.EditInvoice();
    EXPECT_EQ(w.Label28.Caption(), "I");
}

TEST_F(ItineraryWindow, LeavingANewOneUnsavedWritesNothing)
{
    ivc& w = Start();
    // Something is typed first, so the test shows that Escape drops real input: no file, no count
    // and no index entry.
    itr& i = OpenFor(w, "1001");
    i.Text1[0].SetText("BOSTON");
    QTest::keyClick(&i, Qt::Key_Escape);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Itn(), "");
    EXPECT_EQ(agency.ds.ItineraryCount, 0);
    EXPECT_EQ(agency.ds.ItineraryIndex.size(), 0);
}

TEST_F(ItineraryWindow, TheInvoiceItWasOpenedForIsTheOneSavedAndPrinted)
{
    ivc& w = Start();
    itr& i = OpenFor(w, "1000");
    // The main screen moves on to another invoice meanwhile.
    w.ClearInvoiceScreen();
    w.Text27.SetText("1001");
    w.LookupInvoiceField();
    i.Text11[0].SetText("GRAND HOTEL");
    i.Command1.click();
    ASSERT_EQ(Itn().size(), ItnLen);
    EXPECT_EQ(test::LongAt(Record(1), 0), 1000);
    EXPECT_EQ(test::IntegerAt(Record(1), 6), 123);
    dialogs.printer(true);
    i.command2.click();
    ASSERT_EQ(tray.printed.size(), 1u);
    const auto page = test::DocumentLines(tray.printed[0]).at(0);
    // The name is padded to 32, ten letters and 22 blanks, and twelve more blanks lead to the
    // invoice number.
    EXPECT_EQ(page.at(8), "    ITINERARY: SMITH JOHN" + std::string(22, ' ') + std::string(12, ' ') +
                              "INVOICE #:  1000");
    // The hotel section comes right under the heading because nothing was entered on the flight
    // tab.
    EXPECT_EQ(page.at(9), "    HOTEL BOOKING");
}

TEST_F(ItineraryWindow, ANewInvoiceNotYetSavedCannotTakeAnItinerary)
{
    ivc& w = Start();
    // A new invoice has no number before it is saved, so an itinerary would have nothing to be
    // filed under. The window opens all the same and refuses at the save.
    w.NewInvoice();
    itr& i = Open(w);
    EXPECT_EQ(i.Tag, "A");
    i.Text1[0].SetText("BOSTON");
    agency.messages.expect("Save Invoice Before Itinerary!", Buttons::OK, Icon::Exclamation, "Attention!");
    i.Command1.click();
    EXPECT_TRUE(IsOpen());
    // The refused save leaves the Tag blank, and so the print that follows is refused as well.
    EXPECT_EQ(i.Command1.Tag, "");
    EXPECT_EQ(Itn(), "");
    EXPECT_EQ(agency.ds.ItineraryCount, 0);
    agency.messages.expect("Save Before Printing", Buttons::OK, Icon::Exclamation, "");
    i.command2.click();
    EXPECT_TRUE(tray.printed.empty());
}

TEST_F(ItineraryWindow, ANewInvoiceOnceSavedTakesItsItineraryAndFindsItAgain)
{
    // The invoice needs a complete detail line to be saved, and this supplier is there for it.
    AddSupplier(test::MakeSupplier(301, "GRAND HOTEL", "H", false, 0.1f));
    ivc& w = Start();
    w.NewInvoice();
    w.Text1.SetText("123");
    w.LookupClientField();
    w.Text13.SetText("301");
    w.LookupSupplierField();
    w.Text14.SetText("1");
    w.Text15.SetText("100");
    w.Text20.SetText("100");
    agency.messages.expect("Save Current Invoice?", Buttons::OKCancel, Icon::Question, "Attention!");
    w.Command3.click();
    ASSERT_EQ(w.Command3.Tag, "Y");
    ASSERT_EQ(w.Text27.Text(), "");
    const int32_t saved = agency.ds.Invoice.InvoiceNumber;
    // The number follows the highest one on file, 1001.
    ASSERT_EQ(saved, 1002);

    // The invoice box is empty: the invoice just saved names the itinerary,
    // and opening it again finds that one instead of starting a second.
    itr& i = Open(w);
    EXPECT_EQ(i.Tag, "A");
    i.Text11[0].SetText("GRAND HOTEL");
    i.Command1.click();
    i.Unload();
    itr& again = Open(w);
    EXPECT_EQ(again.Tag, "E");
    EXPECT_EQ(again.Text11[0].Text(), "GRAND HOTEL");
    // This second save must rewrite the record that was found; a file of one record's length and a
    // count of one show that it did.
    again.Command1.click();
    ASSERT_EQ(Itn().size(), ItnLen);
    EXPECT_EQ(test::LongAt(Record(1), 0), saved);
    EXPECT_EQ(test::IntegerAt(Record(1), 6), 123);
    EXPECT_EQ(agency.ds.ItineraryCount, 1);
}

TEST_F(ItineraryWindow, PrintAsksForASaveFirstEvenForAStoredItinerary)
{
    ivc& w = Start();
    itr& first = OpenFor(w, "1000");
    first.Text7[0].SetText("09:40 AM");
    first.Command1.click();
    first.Unload();

    itr& i = Open(w);
    ASSERT_EQ(i.Tag, "E");
    // The focus is put elsewhere first, so that finding it on the save button afterwards proves
    // the refusal moved it there.
    i.Text3.SetFocus();
    agency.messages.expect("Save Before Printing", Buttons::OK, Icon::Exclamation, "");
    i.command2.click();
    EXPECT_TRUE(tray.printed.empty());
    EXPECT_EQ(QApplication::focusWidget(), &i.Command1);
    // Saving again without any change is enough to allow the print.
    i.Command1.click();
    dialogs.printer(true);
    i.command2.click();
    EXPECT_EQ(tray.printed.size(), 1u);
}

TEST_F(ItineraryWindow, TimesAndDatesAreCompletedOnLeavingTheirBoxes)
{
    ivc& w = Start();
    itr& i = OpenFor(w, "1000");
    // Times are typed on the 24-hour clock: 1540 is 15:40 and becomes 03:40 PM, a lone 7 is taken
    // as the hour, and 0015 falls in the hour after midnight, which is written as 12.
    TypeAndLeave(i.Text7[0], "1540", i.Text7[1]);
    EXPECT_EQ(i.Text7[0].Text(), "03:40 PM");
    TypeAndLeave(i.Text7[1], "7", i.Text7[2]);
    EXPECT_EQ(i.Text7[1].Text(), "07:00 AM");
    TypeAndLeave(i.Text7[2], "0015", i.Text1[0]);
    EXPECT_EQ(i.Text7[2].Text(), "12:15 AM");
    // A lone 5 is taken as the day, and the rest comes from the test's current date, 15-03-24. A
    // "d" further down stands for that whole date.
    TypeAndLeave(i.text6[0], "5", i.text6[1]);
    EXPECT_EQ(i.text6[0].Text(), "05-03-24");

    // Boxes on a hidden tab cannot hold the focus, so the car tab is brought forward before
    // anything is typed there.
    i.SSTab1.SetTab(itr::CarTab);
    // Three digits are read as one for the hour and two for the minutes.
    TypeAndLeave(i.Text12[10], "940", i.Text12[11]);
    EXPECT_EQ(i.Text12[10].Text(), "09:40 AM");
    TypeAndLeave(i.Text12[13], "2359", i.Text12[14]);
    EXPECT_EQ(i.Text12[13].Text(), "11:59 PM");
    TypeAndLeave(i.Text12[12], "d", i.Text12[13]);
    EXPECT_EQ(i.Text12[12].Text(), "15-03-24");
    // Text boxes take capitals; amount boxes digits, point and minus only.
    TypeAndLeave(i.Text12[1], "paris", i.Text12[2]);
    EXPECT_EQ(i.Text12[1].Text(), "PARIS");
    // The x is refused with a beep and the other keys go in, leaving 19.5. The single beep counted
    // is that one, so none of the entries above beeped.
    TypeAndLeave(i.Text12[6], "1x9.5", i.Text12[7]);
    EXPECT_EQ(i.Text12[6].Text(), "19.5");
    EXPECT_EQ(agency.messages.beeps, 1);
}

TEST_F(ItineraryWindow, ACountThatDoesNotFitItsFieldIsRefusedWithTheFocusBack)
{
    ivc& w = Start();
    itr& i = OpenFor(w, "1000");
    i.SSTab1.SetTab(itr::HotelTab);
    // Counts are stored as 16-bit integers, which end at 32767. 40000 beeps and the focus returns
    // to the box, while the 4 put in afterwards passes without a second beep.
    TypeAndLeave(i.Text11[8], "40000", i.Text11[9]);
    EXPECT_EQ(agency.messages.beeps, 1);
    EXPECT_EQ(QApplication::focusWidget(), &i.Text11[8]);
    i.Text11[8].SetText("4");
    i.Text11[9].SetFocus();
    EXPECT_EQ(agency.messages.beeps, 1);

    // Saved straight away, from another tab: nothing written, the box shown.
    i.Text12[15].SetText("99999");
    i.SSTab1.SetTab(itr::FlightTab);
    i.Command1.click();
    EXPECT_EQ(agency.messages.beeps, 2);
    EXPECT_EQ(i.SSTab1.Tab(), itr::CarTab);
    EXPECT_EQ(QApplication::focusWidget(), &i.Text12[15]);
    EXPECT_EQ(i.Command1.Tag, "");
    EXPECT_EQ(Itn(), "");
    // 32767 is the largest count that fits and must be taken as it stands. The hotel count of 4
    // from above is written by the same save.
    i.Text12[15].SetText("32767");
    i.Command1.click();
    EXPECT_EQ(test::IntegerAt(Record(1), 1051), 32767);
    EXPECT_EQ(test::IntegerAt(Record(1), 845), 4);
}

TEST_F(ItineraryWindow, ShowsTheHintOfTheBoxUnderTheMouse)
{
    // Hints depend on this setting, which is put in place before the main window starts.
    Settings([](DefaultsRecord& d) { d.ShowHints = "Y"; });
    ivc& w = Start();
    itr& i = OpenFor(w, "1000");
    // The boxes come from different arrays, so they are held through the base they share, which is
    // where MouseMove is called.
    const std::pair<ui::Events*, const char*> cases[] = {
        {&i.Text1[6], " Departure and arrival points"},
        {&i.text6[0], " Departure and arrival dates. Enter as mm or mmdd or mmddyy"},
        {&i.Text7[3], " Departure and arrival times. Enter 24hr format. eg. 3:40 enter as 1540"},
        {&i.text8[0], " Airline"},
        {&i.Text9[0], " Flight number"},
        {&i.Text10[0], " Economy, etc."},
        {&i.Text2[6], " Cruise data"},
        {&i.Text5[13], " Package Holiday data"},
        {&i.Text11[0], " Accommodation detail"},
        {&i.Text12[16], " Transportation detail"},
    };
    for (const auto& [control, hint] : cases) {
        // MouseMove notes which control is under the mouse, and ShowFieldHint then puts up its
        // text.
        control->MouseMove();
        i.ShowFieldHint();
        EXPECT_EQ(i.pan1.Caption(), hint);
    }
    // Moving onto the tab strip clears the hint at once, without a call to ShowFieldHint, and
    // resets the code behind it.
    i.SSTab1.MouseMove();
    EXPECT_EQ(i.pan1.Caption(), "");
    EXPECT_EQ(agency.ds.HintCode, 0);
}

} // namespace
} // namespace vezna
