/*
 * Lays out a supplier check on a 42-line page and prints it, with as many reprints as the user
 * asks for. RunCheckPrinting drives the loop: each round hands LayOutSupplierCheck to the common
 * print-error handling, and the number goes up only after a copy has been delivered. The stub
 * lines come ready-made from the caller, who can build the first with StubPayeeLine.
 */
#include "payables/check.h"

#include "store/amountwords.h"
#include "platform/printerrors.h"
#include "platform/text1252.h"
#include "store/checks.h"
#include "store/dataset.h"
#include "store/format.h"
#include "store/reportframe.h"

namespace vezna {

namespace {

constexpr int CheckPageLines = 42;
constexpr int NextPageStart = 6;

std::string WithoutTrailingBlanks(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

std::string Field(const std::string& stored)
{
    std::string s = stored;
    ZeroBytesAsBlanks(s);
    return s;
}

} // namespace

std::string StubPayeeLine(const SupplierRecord& payee, const std::string& date)
{
    std::string name = WithoutTrailingBlanks(payee.SupplierName.str());
    // Padding puts the date in a fixed column; a name longer than 40 is not cut and pushes the
    // date to the right.
    if (name.size() < 40) name.resize(40, ' ');
    return std::string(6, ' ') + name + std::string(6, ' ') + date;
}

void LayOutSupplierCheck(Printer& prn, const SupplierCheck& check)
{
    prn.ScaleHeight = CheckPageLines;
    prn.FontName = "Courier New";
    prn.FontSize = 12;
    int line = 0;
    auto at = [&](int k) {
        line = k;
        if (line >= CheckPageLines) {
            prn.NewPage();
            line = NextPageStart;
        }
        prn.CurrentX = 0;
        prn.CurrentY = line;
    };
    const std::string number = std::string(70, ' ') + NumberAsPrinted(check.Number);
    double amount = check.Amount;
    const std::string words = AmountInWordsLine(amount);
    const std::string six(6, ' ');

    at(0);
    prn.Print(number);
    at(3);
    if (!words.empty()) prn.Print(words);
    at(5);
    prn.Print(std::string(53, ' ') + check.Date + std::string(4, ' ') + FormatAmount(amount, 10));
    at(6);
    prn.Print(six + WithoutTrailingBlanks(check.Payee.SupplierName.str()));
    const std::string address[] = {Field(check.Payee.SupplierStreet.str()), Field(check.Payee.SupplierStreet2.str()),
                                   Field(check.Payee.SupplierCity.str()), Field(check.Payee.SupplierZip.str())};
    for (int i = 0; i < 4; ++i) {
        at(7 + i);
        prn.Print(six + address[i]);
    }
    at(17);
    prn.Print(number);
    int k = 19;
    for (const std::string& s : check.Stub) {
        at(k);
        if (!s.empty()) prn.Print(s);
        k = line + 1;
    }
    prn.EndDoc();
}

std::optional<int16_t> RunCheckPrinting(DataSet& ds, Printer& prn, SupplierCheck check,
                                        const ReprintQuestion& question)
{
    std::optional<int16_t> last;
    for (;;) {
        const bool first = !last.has_value();
        const bool ok = RunPrintJob(prn, *ds.messages, [&] {
            // The printer is chosen for the first copy; reprints go to the same one.
            if (first) ChoosePrinterFont(prn, 2);
            LayOutSupplierCheck(prn, check);
        });
        // On a first-copy failure `last` is still empty, which tells the caller that no number was
        // used.
        if (!ok) return last;
        last = check.Number;
        if (ds.messages->show(question.Text, Buttons::YesNo, Icon::Question, question.Title) != Answer::Yes)
            return last;
        check.Number = ReprintNumber(check.Number);
    }
}

} // namespace vezna
